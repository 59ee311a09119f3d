/*
 * Plays a sheet of frames, laid out in columns and rows, by moving a material's texture offset at
 * a fixed rate. Awake finds the renderer and gives it a private copy or the shared material;
 * OnEnable works out the size of a frame and may call Play. Play starts the updateTiling routine,
 * which sets one offset and then waits. In play-once mode CompletePass ends the run, calls the
 * registered callbacks and can disable the renderer.
 */
#include "fx/AnimateTiledTextureOnTrail.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SettingCodec.h"

SPINNER_REGISTER_COMPONENT(AnimateTiledTextureOnTrail)

void AnimateTiledTextureOnTrail::Reflect(TypeBuilder<AnimateTiledTextureOnTrail>& t) {
  using A = AnimateTiledTextureOnTrail;
  // Play starts and stops the routine by its name, so the string registered for updateTiling must
  // match the one used there.
  t.Setting("_columns", &A::_columns)
      .Setting("_rows", &A::_rows)
      .Setting("_scale", &A::_scale)
      .Setting("_offset", &A::_offset)
      .Setting("_buffer", &A::_buffer)
      .Setting("_framesPerSecond", &A::_framesPerSecond)
      .Setting("_playOnce", &A::_playOnce)
      .Setting("_disableUponCompletion", &A::_disableUponCompletion)
      .Setting("_enableEvents", &A::_enableEvents)
      .Setting("_playOnEnable", &A::_playOnEnable)
      .Setting("_newMaterialInstance", &A::_newMaterialInstance)
      .Op("Play", &A::Play)
      .Routine("updateTiling", &A::updateTiling);
}

namespace {
// Gets an owning reference from a plain pointer. The material must already be held by a shared
// pointer, or shared_from_this throws; null stays null.
MaterialRef RefTo(Material* material) {
  return material ? std::static_pointer_cast<Material>(material->shared_from_this()) : nullptr;
}
}  // namespace

void AnimateTiledTextureOnTrail::Awake() {
  // The list is made only here, so turning _enableEvents on after Awake still leaves
  // RegisterCallback refusing.
  if (_enableEvents) _voidEventCallbackList.emplace();
  renderer_.Reset(gameObject()->GetComponent<Renderer>());
  if (!renderer_) {
    Log::Error("AnimateTiledTextureOnTrail: " + gameObject()->Path() + " has no renderer to animate");
    return;
  }
  PutOnMaterial(RefTo(renderer_->sharedMaterial()), _newMaterialInstance);
}

void AnimateTiledTextureOnTrail::OnEnable() {
  CalcTextureSize();
  if (_playOnEnable) Play();
}

void AnimateTiledTextureOnTrail::OnDisable() { _isPlaying = false; }

void AnimateTiledTextureOnTrail::OnDestroy() {
  // The private copy belongs to this component; the renderer lets go of it too.
  if (_hasMaterialInstance && renderer_ && renderer_->drawnMaterial() == _materialInstance.Get())
    renderer_->SetSharedMaterial(RefTo(renderer_->sharedMaterial()));
  // By now the renderer has been moved off the copy if it was still drawing it, so it is not left
  // with a destroyed material.
  if (Material* copy = _materialInstance.Get()) copy->MarkDestroyed();
  _materialInstance.Reset();
  _hasMaterialInstance = false;
}

void AnimateTiledTextureOnTrail::CalcTextureSize() {
  // One cell's share of the texture, divided by the scale and less the buffer: 4 columns, scale 1
  // and buffer 0.02 give a width of 0.25 - 0.02 = 0.23.
  _textureSize = {1.f / _columns / _scale.x - _buffer.x, 1.f / _rows / _scale.y - _buffer.y};
}

// With a private copy, tiling changes touch this renderer alone; without one they are written to
// the shared material and show wherever else it is drawn. A null material is replaced by a default
// in both cases.
void AnimateTiledTextureOnTrail::PutOnMaterial(MaterialRef material, bool newInstance) {
  if (!renderer_) return;
  if (newInstance) {
    MaterialRef copy = material ? material->Clone() : std::make_shared<Material>("Default (Instance)");
    // Putting the copy on destroys the renderer's earlier private one, ours included.
    renderer_->SetMaterial(copy);
    _materialInstance.Reset(copy.get());
    _hasMaterialInstance = true;
  } else {
    renderer_->SetSharedMaterial(material ? material : Material::Shared("Default"));
    _materialInstance.Reset();
    _hasMaterialInstance = false;
  }
  CalcTextureSize();
  if (Material* m = AnimatedMaterial()) m->mainTextureScale = _textureSize;
}

void AnimateTiledTextureOnTrail::ChangeMaterial(MaterialRef newMaterial, bool newInstance) {
  PutOnMaterial(std::move(newMaterial), newInstance);
}

Material* AnimateTiledTextureOnTrail::AnimatedMaterial() const {
  // Once a private copy was made there is no falling back to the shared material, so that one is
  // not altered by mistake if the copy is gone.
  if (_hasMaterialInstance) return _materialInstance.Get();
  return renderer_ ? renderer_->sharedMaterial() : nullptr;
}

int AnimateTiledTextureOnTrail::RegisterCallback(VoidEvent cbFunction) {
  if (!_enableEvents || !_voidEventCallbackList) {
    Log::Warning(
        "AnimateTiledTextureOnTrail: You are attempting to register a callback but the events of this object are not enabled!");
    return 0;
  }
  // Ids count upwards and are not reused after removal, so an old id cannot remove a newer
  // callback. The 0 returned above means refused.
  const int id = nextCallbackId_++;
  _voidEventCallbackList->emplace_back(id, std::move(cbFunction));
  return id;
}

void AnimateTiledTextureOnTrail::UnRegisterCallback(int callbackId) {
  if (!_enableEvents || !_voidEventCallbackList) {
    Log::Warning(
        "AnimateTiledTextureOnTrail: You are attempting to un-register a callback but the events of this object are not enabled!");
    return;
  }
  std::erase_if(*_voidEventCallbackList, [callbackId](const auto& entry) { return entry.first == callbackId; });
}

bool AnimateTiledTextureOnTrail::CanPlay() const {
  // Guards later arithmetic: FrameOffset does an integer division by _columns, and the routine
  // waits 1 / _framesPerSecond. NaN already fails the comparison with 0.
  if (_columns >= 1 && _rows >= 1 && _framesPerSecond > 0 && std::isfinite(_framesPerSecond)) return true;
  Log::Error("AnimateTiledTextureOnTrail: " + gameObject()->Path() + " needs at least one column and row and a rate above 0 (" +
             std::to_string(_columns) + "x" + std::to_string(_rows) + " at " + std::to_string(_framesPerSecond) + ")");
  return false;
}

void AnimateTiledTextureOnTrail::Play() {
  if (_isPlaying) {
    StopCoroutine("updateTiling");
    _isPlaying = false;
  }
  if (!renderer_ || !CanPlay()) return;
  renderer_->SetEnabled(true);
  // Starts at the second row, because FrameOffset gives row 1 the highest y and row 0 a y of 0.
  // With 3 rows the order is 2/3, 1/3, 0.
  _index = _columns;
  // Lets CompletePass notice that a callback has started another pass.
  ++playCount_;
  StartCoroutine("updateTiling");
}

Routine AnimateTiledTextureOnTrail::updateTiling() {
  _isPlaying = true;
  int limit = _columns * _rows;
  for (;;) {
    // For 4 columns and 3 rows played once, the index runs 4 to 11, wraps to 0 with the limit cut
    // from 12 to 4, runs 0 to 3, and on the next wrap the limit equals _columns and the pass ends.
    // When looping, the limit stays 12.
    if (_index >= limit) {
      _index = 0;
      if (_playOnce) {
        if (limit == _columns) {
          CompletePass();
          co_return;
        }
        limit = _columns;  // the first row is still to come
      }
    }
    ApplyOffset(FrameOffset(_index));
    ++_index;
    co_await WaitForSeconds{1.f / _framesPerSecond};
  }
}

void AnimateTiledTextureOnTrail::CompletePass() {
  // Callbacks run before the renderer is disabled and may call Play. The remembered count then no
  // longer matches, and returning early keeps this old pass from disabling the renderer or
  // clearing _isPlaying under the new one.
  const int pass = playCount_;
  if (_enableEvents && _voidEventCallbackList) {
    auto callbacks = *_voidEventCallbackList;  // a callback may change the list
    for (auto& [id, callback] : callbacks)
      if (callback) callback();
  }
  if (pass != playCount_ || IsDestroyed()) return;  // a callback started a new pass
  if (_disableUponCompletion && renderer_) renderer_->SetEnabled(false);
  _isPlaying = false;
}

Vec2 AnimateTiledTextureOnTrail::FrameOffset(int index) const {
  const int row = index / _columns;
  // In a 4 by 3 sheet, index 6 is row 1, with x = 1.5 - 1 = 0.5 and y = 1 - 1/3, about 0.67.
  float x = float(index) / float(_columns) - float(row);
  float y = 1 - float(row) / float(_rows);
  // Only row 0 gives exactly 1, which on a repeating texture is the same place as 0.
  if (y == 1) y = 0;
  // Centres the frame in its cell by half the space left over: a cell of 0.25 and a frame of 0.23
  // shift x by 0.01, before _offset is added.
  x += (1.f / _columns - _textureSize.x) / 2 + _offset.x;
  y += (1.f / _rows - _textureSize.y) / 2 + _offset.y;
  return {x, y};
}

void AnimateTiledTextureOnTrail::ApplyOffset(Vec2 offset) {
  if (Material* m = AnimatedMaterial()) m->mainTextureOffset = offset;
}
