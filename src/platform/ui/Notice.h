#pragma once

#include <memory>
#include <string>

namespace vel {

class Sprite;

// A one-line notice from the platform to the player (a save that keeps failing), drawn as a band at
// the top of the screen over everything else. The text is laid out once per message.
class Notice {
  public:
    // Draws `text` for this frame; nothing for empty text.
    void Draw(const std::string& text);

  private:
    std::string shown_;
    std::shared_ptr<Sprite> picture_;
};

}  // namespace vel
