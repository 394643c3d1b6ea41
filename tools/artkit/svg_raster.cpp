// Rasterises a batch of SVG files to PNG for the art kit. Reads a list of jobs, one a line:
//   <svg path>\t<png path>\t<width>\t<height>
// and renders them on a few threads. The same SVG gives the same PNG bytes. Exit status 1 when any job failed.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Job {
  std::string svg;
  std::string png;
  int width = 0;
  int height = 0;
};

// Reads the whole list before anything is rendered, so one line with fewer than four fields throws
// and no job runs. Empty lines are skipped, and text after a further tab is ignored.
// "a.svg\ta.png\t64\t32" becomes a job of 64 by 32 pixels.
std::vector<Job> ReadJobs(std::istream& in) {
  std::vector<Job> jobs;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    Job job;
    std::string width, height;
    if (std::getline(fields, job.svg, '\t') && std::getline(fields, job.png, '\t') &&
        std::getline(fields, width, '\t') && std::getline(fields, height, '\t')) {
      // std::stoi throws when no number starts the field or it does not fit an int; main catches
      // that like a bad line and returns 2.
      job.width = std::stoi(width);
      job.height = std::stoi(height);
      jobs.push_back(std::move(job));
    } else {
      throw std::runtime_error("bad job line: " + line);
    }
  }
  return jobs;
}

// Returns an error text, empty on success.
std::string Render(const Job& job) {
  // GLib wants the error pointer null on entry. The render call below can reuse it because a
  // failed load has already returned.
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(job.svg.c_str(), &error);
  if (handle == nullptr) {
    std::string text = error != nullptr ? error->message : "cannot read";
    if (error != nullptr) g_error_free(error);
    return text;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.width, job.height);
  cairo_t* cr = cairo_create(surface);
  // The viewport covers the whole surface, so the job's size decides the scale, not the size
  // written in the SVG.
  RsvgRectangle viewport{0, 0, static_cast<double>(job.width), static_cast<double>(job.height)};
  std::string result;
  if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
    result = error != nullptr ? error->message : "cannot render";
    if (error != nullptr) g_error_free(error);
  }
  cairo_destroy(cr);
  if (result.empty()) {
    // The image goes to "<png>.part" first and is renamed only when complete, so a failed write
    // leaves an earlier PNG as it was.
    std::string temporary = job.png + ".part";
    if (cairo_surface_write_to_png(surface, temporary.c_str()) != CAIRO_STATUS_SUCCESS ||
        std::rename(temporary.c_str(), job.png.c_str()) != 0) {
      result = "cannot write " + job.png;
    }
  }
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: svg_raster <job list>\n";
    return 2;
  }
  std::ifstream list(argv[1]);
  if (!list) {
    std::cerr << "svg_raster: cannot open " << argv[1] << "\n";
    return 2;
  }
  std::vector<Job> jobs;
  try {
    jobs = ReadJobs(list);
  } catch (const std::exception& e) {
    std::cerr << "svg_raster: " << e.what() << "\n";
    return 2;
  }
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex output;
  auto work = [&] {
    // The atomic counter gives each index to one thread, and jobs is only read from here on, so
    // neither needs a lock. A failed job is reported and the loop goes on with the next.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      std::string error = Render(jobs[i]);
      if (!error.empty()) {
        failed = true;
        std::lock_guard lock(output);
        std::cerr << "svg_raster: " << jobs[i].svg << ": " << error << "\n";
      }
    }
  };
  // hardware_concurrency may return 0 when it cannot tell, which becomes 1 thread; 16 becomes 8.
  unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < count; ++i) threads.emplace_back(work);
  // The threads use locals of main by reference, so all are joined before failed is read and main
  // returns.
  for (auto& thread : threads) thread.join();
  return failed ? 1 : 0;
}
