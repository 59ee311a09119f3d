// A flip-book on a texture divided into a grid of frames: the renderer's
// material shows one frame at a time by its texture scale (one frame's size)
// and offset (which frame), _framesPerSecond frames a second. Playback starts
// at the second row and runs from the top of the texture down, the first row
// last; with _playOnce it stops after one pass, calling the registered
// callbacks and, if asked, hiding the renderer.
#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderer.h"

using VoidEvent = std::function<void()>;

class AnimateTiledTextureOnTrail : public Component {
  SPINNER_COMPONENT(AnimateTiledTextureOnTrail)

 public:
  // Settings. Offsets and sizes are texture coordinates (the whole texture is 1 by 1).
  int _columns = 2;                    // frames across the texture
  int _rows = 2;                       // frames down the texture
  Vec2 _scale{1, 1};                   // divides the size of one frame
  Vec2 _offset{0, 0};                  // added to every frame's offset
  Vec2 _buffer{0, 0};                  // taken off the frame size: trims the frame edges
  float _framesPerSecond = 10;         // frames per second of game time
  bool _playOnce = false;              // stop after one pass
  bool _disableUponCompletion = false;  // hide the renderer when a single pass ends
  bool _enableEvents = false;          // keep and call the completion callbacks
  bool _playOnEnable = true;           // start playing whenever switched on
  bool _newMaterialInstance = false;   // animate a private copy of the material, not the shared one

  int _index = 0;
  Vec2 _textureSize{0, 0};
  Handle<Material> _materialInstance;
  bool _hasMaterialInstance = false;
  bool _isPlaying = false;

  void Play();
  // Animates `newMaterial` from now on: a private copy of it with `newInstance`,
  // else the material itself, shared with whoever else paints with it.
  void ChangeMaterial(MaterialRef newMaterial, bool newInstance);
  // Callbacks are told apart by the number RegisterCallback gives (0 when
  // events are off and nothing was registered).
  int RegisterCallback(VoidEvent cbFunction);
  void UnRegisterCallback(int callbackId);

  // The texture offset that shows frame `index`, centred in its cell.
  Vec2 FrameOffset(int index) const;
  Routine updateTiling();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void CalcTextureSize();
  void PutOnMaterial(MaterialRef material, bool newInstance);
  void ApplyOffset(Vec2 offset);
  void CompletePass();
  Material* AnimatedMaterial() const;
  bool CanPlay() const;

  Handle<Renderer> renderer_;
  std::optional<std::vector<std::pair<int, VoidEvent>>> _voidEventCallbackList;
  int nextCallbackId_ = 1;
  int playCount_ = 0;  // tells a pass that a callback started a new one
};
