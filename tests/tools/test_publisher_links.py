"""The publisher's link tables: ten accounts, accounts 0 and 7 sharing the maker's privacy page and every
other account a page of its own, and each more-games link of the kind its account has."""

import os
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'scenes'))
sys.dont_write_bytecode = True

import publisher_links as links  # noqa: E402


class PublisherLinks(unittest.TestCase):
    def test_accounts_zero_and_seven_share_the_makers_privacy_page_and_no_other_does(self):
        p = links.PRIVACY_POLICY
        self.assertEqual(len(p), 10)
        self.assertEqual(p[0], p[7])
        others = [p[n] for n in range(10) if n not in (0, 7)]
        self.assertEqual(len(set(others + [p[0]])), 9)

    def test_each_more_games_link_is_its_accounts_kind_of_developer_page(self):
        kinds = {0: 'dev', 1: 'dev', 2: 'name', 3: 'name', 4: 'name', 5: 'dev', 6: 'dev',
                 7: 'ios', 8: 'ios', 9: 'ios'}
        m = links.MORE_GAMES
        self.assertEqual(len(m), 10)
        self.assertEqual(len(set(m)), 10)
        for n, kind in kinds.items():
            with self.subTest(account=n):
                if kind == 'dev':
                    self.assertTrue(m[n].startswith(links.ANDROID_DEV))
                    self.assertTrue(m[n][len(links.ANDROID_DEV):].isdigit())
                elif kind == 'name':
                    self.assertTrue(m[n].startswith(links.ANDROID_DEVELOPER))
                    self.assertNotIn(' ', m[n])
                else:
                    self.assertTrue(m[n].startswith(links.IOS_DEVELOPER))
        self.assertTrue(links.ANDROID_DEV.endswith('store/apps/dev?id='))
        self.assertTrue(links.ANDROID_DEVELOPER.endswith('store/apps/developer?id='))


if __name__ == '__main__':
    unittest.main()
