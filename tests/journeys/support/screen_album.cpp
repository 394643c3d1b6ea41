/*
 * Stores pictures in one folder per kind and rebuilds a single HTML page over all kinds after each
 * save. Save turns the id into a file name, leaves a marked picture alone when the new one is
 * merely a first showing, and otherwise replaces it and marks it if asked for by name. The index
 * is derived from the folders on disk, not from memory, so it also lists what other processes have
 * saved.
 */
#include "journeys/support/screen_album.h"
#include "support/build_paths.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace orbisk::journeys {
namespace {

// The process id keeps processes that write the same picture at once off each other's temporary
// file. It lies beside its target, so the rename stays within one file system and readers see the
// old file or the new one, never half of one.
std::filesystem::path Temporary(const std::filesystem::path& path) {
  return path.string() + ".tmp-" + std::to_string(::getpid());
}

// Only letters, digits, '-', '_' and '.' name a file; anything else becomes '_'.
std::string FileName(const std::string& id) {
  // An id "city/map 1" becomes "city_map_1", and an empty one "screen", so the name is never empty
  // when front() is called below.
  std::string name = id.empty() ? "screen" : id;
  for (char& c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (!plain) c = '_';
  }
  // A leading dot would hide the file or name a directory: ".." becomes "_.".
  if (name.front() == '.') name.front() = '_';
  return name;
}

// Quotes are escaped as well, because the names also go into href and src attributes.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

namespace {
std::atomic<bool> g_firstShowings{true};
}  // namespace

void ScreenAlbum::PictureFirstShowings(bool on) { g_firstShowings = on; }
bool ScreenAlbum::PicturingFirstShowings() { return g_firstShowings; }

std::filesystem::path ScreenAlbum::DefaultRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("ORBISK_SCREENS_DIR"); dir && *dir) return dir;
  return test_paths::ScreensRoot();
}

bool ScreenAlbum::Keeps(const std::string& id) const {
  // The error code overload does not throw for a file system error; the id then counts as
  // unmarked.
  std::error_code ignored;
  return std::filesystem::exists(_root / _kind / ".named" / FileName(id), ignored);
}

std::filesystem::path ScreenAlbum::Save(const std::string& id, const engine::Image& picture, Taken taken) const {
  const auto folder = _root / _kind;
  std::filesystem::create_directories(folder);
  auto path = folder / (FileName(id) + ".png");
  // A picture asked for by name shows the state its journey set up, which a screen opened elsewhere without its
  // record does not: its mark keeps it.
  const auto named = folder / ".named" / FileName(id);
  if (taken == Taken::AsItFirstShows && Keeps(id)) return path;
  const auto temporary = Temporary(path);
  picture.SavePng(temporary.string());
  std::filesystem::rename(temporary, path);
  if (taken == Taken::ByName && !std::filesystem::exists(named)) {
    std::filesystem::create_directories(named.parent_path());
    // The mark is an empty file: only its existence is read.
    std::ofstream{named};
  }
  // Comes after the rename, so that the new picture is in the listing.
  WriteIndex();
  return path;
}

void ScreenAlbum::WriteIndex() const {
  std::vector<std::filesystem::path> kinds;
  for (const auto& entry : std::filesystem::directory_iterator(_root))
    if (entry.is_directory()) kinds.push_back(entry.path());
  std::sort(kinds.begin(), kinds.end());
  const auto index = _root / "index.html";
  const auto temporary = Temporary(index);
  {
    // The stream's own block closes it, which flushes the page before the rename puts it in place.
    std::ofstream out(temporary);
    out << "<!doctype html>\n<meta charset=\"utf-8\">\n<title>Screens</title>\n"
           "<style>body{background:#14181f;color:#f3ead7;font-family:sans-serif}"
           "figure{display:inline-block;margin:8px;vertical-align:top}img{max-height:480px;border:1px solid #46536a}"
           "</style>\n";
    for (const auto& kind : kinds) {
      // The extension test passes over the marks' folder and unfinished files, as "a.png.tmp-12"
      // has the extension ".tmp-12". It also guarantees the four characters cut from each caption.
      std::vector<std::string> pictures;
      for (const auto& entry : std::filesystem::directory_iterator(kind))
        if (entry.path().extension() == ".png") pictures.push_back(entry.path().filename().string());
      std::sort(pictures.begin(), pictures.end());
      const std::string name = Escaped(kind.filename().string());
      out << "<h2>" << name << "</h2>\n";
      for (const auto& picture : pictures) {
        const std::string file = Escaped(picture);
        out << "<figure><a href=\"" << name << "/" << file << "\"><img src=\"" << name << "/" << file
            << "\"></a><figcaption>" << Escaped(picture.substr(0, picture.size() - 4)) << "</figcaption></figure>\n";
      }
    }
  }
  std::filesystem::rename(temporary, index);
}

}  // namespace orbisk::journeys
