// URLToImageBinder: shows the picture at the address a string member gives. It downloads once: while the image
// shows a picture, later binds change nothing, whatever address they read. A download that fails leaves the image
// as it was (and logs a warning) and runs the model's action named by `failed`, when set, which takes nothing; the
// spinner, when set, shows while a download runs.
//
// With transparentOnNull the image is clear while it has no picture and fades in over 0.3 s when one arrives.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/members/action_name.h"
#include "engine/ui/image.h"
#include "ui/binders/picture_downloader.h"
#include "ui/binding/binder.h"

namespace orbisk {

class URLToImageBinder : public Binder {
 public:
  static void Describe(engine::Members<URLToImageBinder>& members);
  static constexpr float kFadeSeconds = 0.3f;

  // What every URLToImageBinder downloads with; the client installs the HTTP one.
  static void UseDownloader(std::shared_ptr<IPictureDownloader> downloader);

  engine::Handle<engine::ui::Image> image;
  engine::Handle<engine::SceneObject> spinner;
  bool transparentOnNull = false;
  engine::ActionName failed;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  engine::Routine FetchTexture(std::string url);
  bool ShowsPicture() const;
  std::function<std::string()> _get;
  std::function<void()> _failed;
};

}  // namespace orbisk
