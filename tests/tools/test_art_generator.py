"""The art generator takes away only pictures it made itself."""

import os
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'art'))
sys.dont_write_bytecode = True

import make_art  # noqa: E402


class RemovingStalePictures(unittest.TestCase):
    def test_only_marked_pictures_no_longer_drawn_go(self):
        with tempfile.TemporaryDirectory() as out:
            files = {
                'bags/bag_01.svg': make_art.MARK + '\n<svg/>',     # still drawn
                'bags/bag_99.svg': make_art.MARK + '\n<svg/>',     # drawn once, no more
                'bags/by_hand.svg': '<svg/>',                      # never the generator's
                'showcase/star.svg': '<!-- a star -->\n<svg/>',    # a comment of its own
                'notes.txt': make_art.MARK,                        # not a picture
            }
            for rel, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(out, rel)), exist_ok=True)
                with open(os.path.join(out, rel), 'w', encoding='utf-8') as f:
                    f.write(text)
            make_art.remove_stale(out, ['bags/bag_01.svg'])
            left = sorted(os.path.relpath(os.path.join(d, f), out) for d, _, fs in os.walk(out) for f in fs)
            self.assertEqual(left, ['bags/bag_01.svg', 'bags/by_hand.svg', 'notes.txt', 'showcase/star.svg'])


if __name__ == '__main__':
    unittest.main()
