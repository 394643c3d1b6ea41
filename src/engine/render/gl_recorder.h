// Records the GL work of one frame, as the renderer made its calls, and replays it on another context with nothing
// else between: the witness of what the frame costs the driver alone. For the benchmarks; off unless one turns it on.
//
// Watch() must come before the first texture is made (the GL cannot say a texture's size): from then on the
// recorder follows which textures exist and their sizes. Start() and Stop() around a frame record every call the
// renderer makes through `gl::` with its data (texture and buffer uploads as they were made, state, shaders, draws,
// syncs, the present), and a copy of each object the frame uses that was made before it (a texture's pixels, a
// buffer's bytes, a program's sources and uniforms, a vertex array's layout, a framebuffer's attachments), read back
// the first time the frame names it, and the state the frame began in. Main thread, one context.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_calls.h"

namespace orbisk::engine {

struct GlCall {
  gl::Op op;
  std::vector<int64_t> numbers;
  std::array<float, 4> floats{};
  std::vector<uint8_t> bytes;
};

// One frame's GL work and what it found made.
struct GlFrame {
  struct Texture {
    GLuint id = 0;
    // 0 wide: named, no pixels stored yet.
    int width = 0, height = 0;
    GLint internalFormat = GL_RGBA8;
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR, wrapS = GL_REPEAT, wrapT = GL_REPEAT;
    // RGBA, bottom row first.
    std::vector<uint8_t> pixels;
  };
  struct Buffer {
    GLuint id = 0;
    GLint usage = GL_STATIC_DRAW;
    std::vector<uint8_t> bytes;
  };
  struct Uniform {
    std::string name;
    GLint location = -1;
    GLenum type = 0;
    // Floats or ints, as the type is.
    std::vector<uint8_t> value;
  };
  struct Program {
    GLuint id = 0;
    std::vector<std::pair<GLenum, std::string>> shaders;
    std::vector<Uniform> uniforms;
  };
  struct Attribute {
    GLuint index = 0;
    GLint enabled = 1, size = 4, type = GL_FLOAT, normalized = 0, stride = 0, integer = 0, divisor = 0;
    GLuint buffer = 0;
    int64_t offset = 0;
  };
  struct VertexArray {
    GLuint id = 0;
    std::vector<Attribute> attributes;
    GLuint elements = 0;
  };
  struct Renderbuffer {
    GLuint id = 0;
    GLint format = GL_DEPTH24_STENCIL8, width = 0, height = 0;
  };
  struct Attachment {
    GLenum point = 0;
    GLenum kind = 0;
    GLuint name = 0;
    GLint level = 0;
  };
  struct Framebuffer {
    GLuint id = 0;
    std::vector<Attachment> attachments;
  };
  // The state the frame began in; names are the recorded context's.
  struct State {
    GLint framebuffer = 0, viewport[4] = {};
    GLint blend = 0, stencilTest = 0, depthTest = 0, cullFace = 0, scissorTest = 0;
    GLint blendSrcRgb = GL_ONE, blendDstRgb = GL_ZERO, blendSrcAlpha = GL_ONE, blendDstAlpha = GL_ZERO;
    GLint colorMask[4] = {1, 1, 1, 1};
    GLint stencilFunc = GL_ALWAYS, stencilRef = 0, stencilValueMask = -1, stencilFail = GL_KEEP,
          stencilDepthFail = GL_KEEP, stencilPass = GL_KEEP, stencilWriteMask = -1;
    GLfloat clearColor[4] = {};
    GLint clearStencil = 0;
    GLint activeTexture = GL_TEXTURE0;
    std::vector<GLint> textures;
    GLint program = 0, vertexArray = 0, arrayBuffer = 0;
    GLint unpackAlignment = 4, packAlignment = 4;
  };

  std::vector<Texture> textures;
  std::vector<Buffer> buffers;
  std::vector<Program> programs;
  std::vector<VertexArray> vertexArrays;
  std::vector<Renderbuffer> renderbuffers;
  std::vector<Framebuffer> framebuffers;
  State start;
  std::vector<GlCall> calls;
  // Why the frame cannot be replayed faithfully (something the recorder does not know how to keep), if it cannot.
  std::string problem;

  int DrawCalls() const;
};

class GlRecorder {
 public:
  // Follows the textures made from now on. Watching costs a note on each bind and texture upload.
  static void Watch();
  // Stops watching and recording, and forgets what it followed.
  static void Unwatch();
  static bool Watching();
  // Records from now on: a frame's calls in order. InvalidOperationError when not watching or already recording.
  static void Start();
  // The frame recorded since Start, and back to watching. InvalidOperationError when not recording.
  static GlFrame Stop();

  // Called through the `gl::` functions.
  void Take(gl::Op op, std::initializer_list<int64_t> numbers, const void* bytes, size_t size,
            std::initializer_list<float> floats);
  void TakeDelete(gl::Op op, GLsizei n, const GLuint* ids);

  GlRecorder();
  ~GlRecorder();
  GlRecorder(const GlRecorder&) = delete;
  GlRecorder& operator=(const GlRecorder&) = delete;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

// Plays a recorded frame on the current context, which must be another than the one it was recorded in.
class GlReplay {
 public:
  // Makes the frame's objects in the current context. InvalidOperationError when the frame has a problem.
  explicit GlReplay(const GlFrame& frame);
  ~GlReplay();
  GlReplay(const GlReplay&) = delete;
  GlReplay& operator=(const GlReplay&) = delete;

  // Makes again what the last Play deleted of the frame's objects, deletes what it made, and sets the state the
  // frame began in; the last Play's sync stays, for the next to wait on, as the frame waited on the one before.
  void Prepare();
  // Issues the frame's calls, and `present` where the frame presented.
  void Play(const std::function<void()>& present = {});

 private:
  struct State;
  std::unique_ptr<State> _state;
};

// Waits until the current context's GL work is drawn.
void FinishGlWork();

}  // namespace orbisk::engine
