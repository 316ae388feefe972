// The game's components register themselves from their own source files.
namespace vel::game {
const char* GameTitle() {
    return "Velmora";
}
}  // namespace vel::game
