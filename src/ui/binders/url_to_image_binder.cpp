/*
 * Fills an image with a picture fetched from the address that a string member holds. Resolve
 * prepares two callables, one that reads the address and one that runs the failure action. Bind
 * calls the first and starts the FetchTexture coroutine, which ends by setting the sprite or
 * calling the second. The binders share one downloader, which has to be installed before a bind
 * finds an address to fetch.
 */
#include "ui/binders/url_to_image_binder.h"

#include "engine/motion/tweens.h"
#include "engine/templates/component_members.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "ui/binders/binder_element.h"

namespace orbisk {
namespace {

std::shared_ptr<IPictureDownloader>& Downloader() {
  // Created empty on first use and returned by reference, so UseDownloader can replace the shared
  // pointer in place.
  static std::shared_ptr<IPictureDownloader> downloader;
  return downloader;
}

}  // namespace

void URLToImageBinder::Describe(engine::Members<URLToImageBinder>& members) {
  members.Base<Binder>()
      .Field("image", &URLToImageBinder::image)
      .Field("spinner", &URLToImageBinder::spinner)
      .Property("transparentOnNull", &URLToImageBinder::transparentOnNull)
      .Property("failed", &URLToImageBinder::failed);
}

void URLToImageBinder::UseDownloader(std::shared_ptr<IPictureDownloader> downloader) {
  Downloader() = std::move(downloader);
}

bool URLToImageBinder::ShowsPicture() const { return image && image->GetSprite().Valid(); }

void URLToImageBinder::Resolve() {
  image = OwnElement(*this, image);
  // An image that already shows a picture keeps its alpha, since Bind will fetch nothing for it
  // and no fade would bring it back.
  if (transparentOnNull && image && !ShowsPicture()) image->SetColor(image->GetColor().WithAlpha(0));
  _get = FindGetter<std::string>(true);
  _failed = {};
  if (failed.name.empty() || !target) return;
  engine::MemberTarget model = engine::TargetOfComponent(*target);
  auto action = model ? model.Class().FindAction(failed.name) : engine::ClassInfo::Found<engine::ActionInfo>{};
  if (!action || action.info->parameter)
    throw InvalidOperationError(ToString() + ": " + failed.name + " is no action taking nothing");
  // The raw object pointer is used only while the owner handle still holds, so a download that
  // fails after the model is gone runs nothing.
  _failed = [info = action.info, self = action.Self(model.Object()), owner = target] {
    if (owner) info->invoke(self, nullptr);
  };
}

void URLToImageBinder::Bind(bool) {
  if (!_get) throw InvalidOperationError(ToString() + " has no getter");
  if (!image) throw NullReferenceError(ToString() + " has no image");
  if (_get().empty() || ShowsPicture()) return;
  if (!Downloader()) throw InvalidOperationError("No picture downloader is installed for " + ToString());
  if (spinner) spinner->SetActive(true);
  StartRoutine(FetchTexture(_get()));
}

// The address is taken by value because the coroutine's frame must keep it across the wait. The
// image is tested again afterwards, as it may be destroyed meanwhile.
engine::Routine URLToImageBinder::FetchTexture(std::string url) {
  std::optional<engine::Sprite> picture = co_await Downloader()->Download(Existence(), url);
  if (picture && image) {
    image->SetSprite(*picture);
    // An image that keeps a picture's proportions takes those of the one that came.
    if (auto fitter = image->GetComponent<engine::ui::AspectRatioFitter>(); fitter && picture->size.y > 0)
      fitter->SetAspectRatio(picture->size.x / picture->size.y);
    if (transparentOnNull) {
      // The fade starts from the image's present alpha, and each step tests its own copy of the
      // handle.
      engine::Tweens::Value(Existence(), image->GetColor().a, 1, kFadeSeconds, [shown = image](float alpha) {
        if (shown) shown->SetColor(shown->GetColor().WithAlpha(alpha));
      }).SetUnscaled();
    }
  }
  if (spinner) spinner->SetActive(false);
  if (!picture && _failed) _failed();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::URLToImageBinder)
