/*
 * Keeps each secret as one item in the desktop's secret service, through libsecret's blocking
 * calls, so a caller waits until the service answers. OpenTokenStore probes for the service and
 * falls back to the file store when the probe fails; once the keyring is chosen, a later failure
 * raises IoError instead of changing stores. Read and Write address an item by the same schema and
 * key attribute.
 */
#include "game/keyring_token_store.h"

#include <libsecret/secret.h>

#include <cstdlib>

#include "core/errors.h"
#include "core/log.h"
#include "game/file_token_store.h"

namespace orbisk {
namespace {

// The schema's name takes part in the lookup, so changing it would leave tokens that are already
// stored unfound.
const SecretSchema* Schema() {
  static const SecretSchema schema = {
      "org.orbisk.Client.Token",
      SECRET_SCHEMA_NONE,
      {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &schema;
}

// Takes ownership of the error and frees it after copying its text, so call it once per error;
// null gives "unknown error".
std::string TakeError(GError* error) {
  std::string text = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

}  // namespace

std::unique_ptr<KeyringTokenStore> KeyringTokenStore::TryOpen() {
  // Without a session bus, asking would try to start one; a headless machine has no keyring to offer.
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return nullptr;
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  if (!service) {
    Log::Message("No keyring: " + TakeError(error));
    return nullptr;
  }
  g_object_unref(service);
  return std::unique_ptr<KeyringTokenStore>(new KeyringTokenStore());
}

std::optional<std::string> KeyringTokenStore::Read(std::string_view key) const {
  GError* error = nullptr;
  const std::string name(key);
  gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "key", name.c_str(), nullptr);
  if (error) throw IoError("The keyring could not be read: " + TakeError(error));
  // No secret and no error means that no item has this key.
  if (!secret) return std::nullopt;
  std::string value(secret);
  secret_password_free(secret);
  return value;
}

void KeyringTokenStore::Write(std::string_view key, const std::optional<std::string>& value) {
  GError* error = nullptr;
  const std::string name(key);
  if (!value) {
    // Clearing a key that has no item sets no error, so deleting a missing entry succeeds.
    secret_password_clear_sync(Schema(), nullptr, &error, "key", name.c_str(), nullptr);
  } else {
    // The label is for people who browse the keyring; lookups go by the attribute.
    const std::string label = "Orbisk " + name;
    secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value->c_str(), nullptr, &error,
                               "key", name.c_str(), nullptr);
  }
  if (error) throw IoError("The keyring could not be written: " + TakeError(error));
}

std::unique_ptr<ITokenStore> OpenTokenStore(const std::filesystem::path& folder) {
  if (auto keyring = KeyringTokenStore::TryOpen()) return keyring;
  return std::make_unique<FileTokenStore>(folder);
}

}  // namespace orbisk
