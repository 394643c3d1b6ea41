/*
 * Fetches a picture by address and delivers it through a promise created before the request. A
 * refused address, a failed response or an undecodable body logs a warning and resolves to
 * nullopt, while an exception handed over by the request rejects the promise.
 */
#include "ui/binders/picture_downloader.h"

#include "core/log.h"
#include "engine/render/image.h"

namespace orbisk {

IPictureDownloader::Task HttpPictureDownloader::Download(const Lifetime& owner, const std::string& url) {
  auto result = PromiseTask<std::optional<engine::Sprite>>::Create();
  // A picture comes over HTTP or HTTPS only: no file, data or other address is read.
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    Log::Warning("The picture " + url + " is not an HTTP address");
    result->Resolve(std::nullopt);
    return result;
  }
  engine::HttpRequest request;
  request.Url = url;
  // The callbacks hold the promise by shared pointer and the address by copy, since both are
  // needed after this function has returned.
  _http.Send(owner, std::move(request))
      ->Then(
          owner,
          [result, url](const engine::HttpResponse& response) {
            if (!response.Ok()) {
              Log::Warning("The picture " + url + " did not download: " + response.Describe());
              result->Resolve(std::nullopt);
              return;
            }
            try {
              // Decoding and the building of texture and sprite all happen before Resolve is
              // entered, so an IoError from them reaches the catch with the promise still open.
              result->Resolve(
                  engine::Sprite::Of(engine::Texture::FromImage(engine::Image::Decode(response.Bytes(), url))));
            } catch (const IoError& error) {
              Log::Warning("The picture " + url + " is no picture: " + error.what());
              result->Resolve(std::nullopt);
            }
          },
          [result](std::exception_ptr error) { result->Reject(std::move(error)); });
  return result;
}

}  // namespace orbisk
