// One frame's drawing written down instead of issued: the clear, every batch
// of triangles and every text copy, each with its clip, the screen pixels it
// can touch and a fingerprint of all it depends on. Two frames' lists tell
// what changed between them (see Damage.h); a list can be played whole or
// only where the screen changed, so a frame that repeats the last draws nothing.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

struct DrawCommand {
  enum class Kind : uint8_t { Clear, Geometry, Copy };
  Kind kind = Kind::Clear;
  SDL_Texture* texture = nullptr;
  uint32_t firstVertex = 0, vertexCount = 0;  // Geometry: a range of the list's vertices
  SDL_FRect dest{};                           // Copy: where the whole texture goes
  SDL_Color color{};                          // Clear: the colour; Copy: the tint
  bool clipped = false;
  SDL_Rect clip{};
  SDL_Rect bounds{};  // the pixels it may change, within its clip and the screen; may be empty
  uint64_t key = 0;   // equal keys draw the same pixels
};

// A number of the texture's own, the same for as long as it lives with the
// same pixels and never given to another texture while it does.
uint64_t TextureStamp(SDL_Texture* texture);
// Gives the texture a new number: its pixels were changed in place.
void RestampTexture(SDL_Texture* texture);

class DisplayList {
 public:
  // Starts a new frame for a screen of this size.
  void Begin(int width, int height);
  void Clear(SDL_Color color);
  // Later commands are kept inside `clip` (top-left origin), or not clipped when null.
  void SetClip(const SDL_Rect* clip);
  void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count);
  void Copy(SDL_Texture* texture, const SDL_FRect& dest, SDL_Color tint);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }

  // Plays every command into `renderer`.
  void Play(SDL_Renderer* renderer) const;
  // Plays only what touches `area`, kept inside it, so that those pixels end
  // up as a whole replay would leave them.
  void Play(SDL_Renderer* renderer, const SDL_Rect& area) const;
  // Plays one command, kept inside `area` when there is one.
  void PlayOne(SDL_Renderer* renderer, const DrawCommand& c, const SDL_Rect* area) const;
  const SDL_Vertex* VerticesOf(const DrawCommand& c) const { return vertices_.data() + c.firstVertex; }

 private:
  void Add(DrawCommand command, uint64_t contentKey);

  int width_ = 0, height_ = 0;
  bool clipped_ = false;
  SDL_Rect clip_{};
  std::vector<DrawCommand> commands_;
  std::vector<SDL_Vertex> vertices_;
};
