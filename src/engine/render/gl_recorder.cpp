/*
 * Copies one frame's GL calls together with the objects and state they start from, and plays them
 * again on objects of its own. While the recorder watches, the wrappers in gl_calls.h hand calls
 * to Take and TakeDelete, and State follows texture sizes even between recordings. Start copies
 * the current state and what is bound; after that an object made earlier is copied when a call
 * first names it. GlReplay maps recorded names to its own: Prepare restores names and state, then
 * Play issues the calls. What cannot be copied is put in GlFrame::problem, and GlReplay's
 * constructor refuses such a frame.
 */
#include "engine/render/gl_recorder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/errors.h"

namespace orbisk::engine {
namespace {

using gl::Op;

// What TexImage2D last gave a texture's level 0. It is followed from the calls because OpenGL ES
// 3.0 has no query for a texture's size. Width and height stay 0 for a texture that has a name but
// no storage yet.
struct TextureSize {
  int width = 0, height = 0;
  GLint internalFormat = GL_RGBA8;
};

// The texture units whose bindings are followed; a higher unit is folded into the last entry so
// that it cannot index past the array.
constexpr size_t kUnits = 32;

// Only for names with a single value: glGetIntegerv writes as many as the name has, and
// GL_VIEWPORT, with four, would write past `value`. Such names are read straight into arrays in
// ShootStart.
GLint Integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// How many components a uniform of the type has, and whether they are floats; 0 for a type the replay cannot set.
std::pair<int, bool> UniformShape(GLenum type) {
  switch (type) {
    case GL_FLOAT: return {1, true};
    case GL_FLOAT_VEC2: return {2, true};
    case GL_FLOAT_VEC3: return {3, true};
    // A vec4 and a mat2 both hold four floats; the type kept with the uniform tells them apart
    // when it is set again.
    case GL_FLOAT_VEC4:
    case GL_FLOAT_MAT2: return {4, true};
    case GL_FLOAT_MAT3: return {9, true};
    case GL_FLOAT_MAT4: return {16, true};
    // Booleans and samplers are read and set as one integer, for a sampler the number of its
    // texture unit.
    case GL_INT:
    case GL_BOOL:
    case GL_SAMPLER_2D:
    case GL_SAMPLER_3D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_ARRAY: return {1, false};
    // Integer vectors, for example, end here, and UseProgram then marks the frame as one that
    // cannot be replayed.
    default: return {0, false};
  }
}

// The values' memory as it lies, in the machine's own byte order, to be read back as the same
// type.
template <typename T>
std::vector<uint8_t> Bytes(std::span<const T> values) {
  std::vector<uint8_t> bytes(values.size_bytes());
  // An empty span may hold a null pointer, which memcpy must not be given even for no bytes.
  if (!bytes.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

}  // namespace

// ---- Recording

struct GlRecorder::State {
  // Off, Take only follows textures; on, it also copies objects and stores calls.
  bool recording = false;
  // By the texture's name. An entry means that the texture was made while the recorder watched,
  // even when its size is still 0.
  std::unordered_map<GLuint, TextureSize> textureSizes;
  // An index from 0, not the GL's GL_TEXTURE0 constant; `bound` holds the 2D texture of each unit.
  size_t activeUnit = 0;
  std::array<GLuint, kUnits> bound{};

  // The frame being filled; Stop moves it out and leaves an empty one.
  GlFrame frame;
  // Objects made during the recording, and those made before it that it has copied.
  std::unordered_set<GLuint> madeTextures, madeBuffers, madeArrays, madeFramebuffers, madeRenderbuffers, madePrograms,
      madeShaders;
  // A name enters these sets before its copy is tried, so each object is tried once in a
  // recording, even when that fails.
  std::unordered_set<GLuint> shotTextures, shotBuffers, shotArrays, shotFramebuffers, shotRenderbuffers, shotPrograms;

  // Keeps the first reason and goes on recording, so the program's drawing is not disturbed; the
  // reason is acted on when a GlReplay is constructed.
  void Fail(const std::string& why) {
    if (frame.problem.empty()) frame.problem = why;
  }
  void Follow(Op op, const int64_t* n, const void* bytes);
  void Reference(Op op, const int64_t* n);
  void UseTexture(GLuint id);
  void UseBuffer(GLuint id);
  void UseArray(GLuint id);
  void UseFramebuffer(GLuint id);
  void UseRenderbuffer(GLuint id);
  void UseProgram(GLuint id);
  void ShootStart();
};

namespace {
// The one recorder, null while none watches. It returns a reference to the pointer so that Watch
// and Unwatch can set it.
GlRecorder*& Instance() {
  static GlRecorder* recorder = nullptr;
  return recorder;
}
}  // namespace

GlRecorder::GlRecorder() : _state(std::make_unique<State>()) {}
// Defined here, where State is complete, as the unique_ptr that deletes it requires.
GlRecorder::~GlRecorder() = default;

// A second call changes nothing. It should come before the program makes its textures: one made
// earlier has no entry in textureSizes, and a recorded frame that uses it cannot be replayed.
void GlRecorder::Watch() {
  if (Instance()) return;
  Instance() = new GlRecorder;
  gl::gWatcher = Instance();
}

// The wrappers' pointer is cleared before the delete, so no call can reach a recorder that is
// gone. A recording under way is dropped, and a call when nothing watches does no harm.
void GlRecorder::Unwatch() {
  gl::gWatcher = nullptr;
  delete Instance();
  Instance() = nullptr;
}

bool GlRecorder::Watching() { return Instance() != nullptr; }

// Begins a recording at the current GL state. Throws InvalidOperationError when no recorder
// watches or when one recording is already running.
void GlRecorder::Start() {
  GlRecorder* recorder = Instance();
  if (!recorder) throw InvalidOperationError("The GL recorder records only while it watches");
  State& s = *recorder->_state;
  if (s.recording) throw InvalidOperationError("The GL recorder records one frame at a time");
  s.frame = GlFrame{};
  // The GL hands out deleted names again, so the sets start empty: a name made in an earlier
  // recording could now belong to an object that this frame finds made and has to copy.
  for (auto* made : {&s.madeTextures, &s.madeBuffers, &s.madeArrays, &s.madeFramebuffers, &s.madeRenderbuffers,
                     &s.madePrograms, &s.madeShaders, &s.shotTextures, &s.shotBuffers, &s.shotArrays,
                     &s.shotFramebuffers, &s.shotRenderbuffers, &s.shotPrograms})
    made->clear();
  s.recording = true;
  // Called before the frame's first call, since the state at this moment is what each play has to
  // start from.
  s.ShootStart();
}

// Ends the recording and hands the frame over by move, so its pixels and buffers are not copied.
// Throws when nothing is being recorded; the recorder goes on watching.
GlFrame GlRecorder::Stop() {
  GlRecorder* recorder = Instance();
  if (!recorder || !recorder->_state->recording) throw InvalidOperationError("The GL recorder is not recording");
  State& s = *recorder->_state;
  s.recording = false;
  return std::exchange(s.frame, GlFrame{});
}

void gl::Note(Op op, std::initializer_list<int64_t> numbers, const void* bytes, size_t size,
              std::initializer_list<float> floats) {
  if (gWatcher) gWatcher->Take(op, numbers, bytes, size, floats);
}

void gl::NoteDelete(Op op, GLsizei n, const GLuint* ids) {
  if (gWatcher) gWatcher->TakeDelete(op, n, ids);
}

// Follow runs before Reference so that an object the call has just made counts as made by the
// frame and is not copied. Binding leaves contents alone, so copying an object right after its
// bind still catches it before the writes that follow.
void GlRecorder::Take(Op op, std::initializer_list<int64_t> numbers, const void* bytes, size_t size,
                      std::initializer_list<float> floats) {
  State& s = *_state;
  // Points into the caller's list, which lives only until this call returns; the stored call gets
  // a vector of its own.
  const int64_t* n = numbers.begin();
  s.Follow(op, n, bytes);
  if (!s.recording) return;
  s.Reference(op, n);
  GlCall call{op, std::vector<int64_t>(numbers), {}, {}};
  // A call keeps room for four floats, which is what ClearColor passes; the rest stay zero.
  std::copy_n(floats.begin(), std::min<size_t>(floats.size(), 4), call.floats.begin());
  if (bytes && size > 0) {
    const auto* first = static_cast<const uint8_t*>(bytes);
    // The bytes belong to the caller, who may change or free them after the call, so the frame
    // keeps a copy.
    call.bytes.assign(first, first + size);
  }
  s.frame.calls.push_back(std::move(call));
}

// Runs before the GL deletes, so the objects can still be read. The replayed delete finds the
// recorded names in the call's bytes, where the Gen calls keep theirs too.
void GlRecorder::TakeDelete(Op op, GLsizei n, const GLuint* ids) {
  State& s = *_state;
  // A negative count, which the GL rejects, becomes an empty span here.
  const std::span<const GLuint> names(ids, static_cast<size_t>(std::max(n, 0)));
  if (s.recording) {
    // What the frame deletes unseen is copied first, so that the replay has it to delete.
    for (GLuint id : names) {
      switch (op) {
        case Op::DeleteTextures: s.UseTexture(id); break;
        case Op::DeleteBuffers: s.UseBuffer(id); break;
        case Op::DeleteVertexArrays: s.UseArray(id); break;
        case Op::DeleteFramebuffers: s.UseFramebuffer(id); break;
        case Op::DeleteRenderbuffers: s.UseRenderbuffer(id); break;
        case Op::DeleteProgram: s.UseProgram(id); break;
        default: break;
      }
    }
    GlCall call{op, {n}, {}, Bytes(names)};
    s.frame.calls.push_back(std::move(call));
  }
  // Textures are followed outside recordings as well, so their entries are dropped whether or not
  // a frame is being recorded.
  if (op != Op::DeleteTextures) return;
  for (GLuint id : names) {
    s.textureSizes.erase(id);
    s.madeTextures.erase(id);
    // The GL puts 0 where a deleted texture was bound. Without the same here, a later TexImage2D
    // could record its size under a name that is gone.
    std::ranges::replace(s.bound, id, GLuint{0});
  }
}

// Works in two halves: the first keeps texture sizes and bindings for as long as the recorder
// watches, the second notes during a recording which objects the frame itself made. Those need no
// copy, because the replay makes them by replaying the call.
void GlRecorder::State::Follow(Op op, const int64_t* n, const void* bytes) {
  switch (op) {
    // GL_TEXTURE3 gives index 3; a unit beyond the followed ones shares the last entry.
    case Op::ActiveTexture: activeUnit = std::min<size_t>(static_cast<size_t>(n[0] - GL_TEXTURE0), kUnits - 1); break;
    case Op::BindTexture:
      if (n[0] == GL_TEXTURE_2D) bound[activeUnit] = static_cast<GLuint>(n[1]);
      break;
    case Op::GenTextures: {
      const auto* ids = static_cast<const GLuint*>(bytes);
      // An empty entry is made at once, so that UseTexture can tell a texture still without
      // storage from one made before the watching began.
      for (int64_t i = 0; i < n[0]; ++i) textureSizes[ids[i]] = {};
      break;
    }
    case Op::TexImage2D:
      // The size of level 0 alone is kept, filed under the texture bound to the active unit, since
      // the call itself does not name the texture.
      if (n[0] == GL_TEXTURE_2D && n[1] == 0)
        textureSizes[bound[activeUnit]] = {static_cast<int>(n[3]), static_cast<int>(n[4]), static_cast<GLint>(n[2])};
      break;
    default: break;
  }
  if (!recording) return;
  // For the Gen calls: the count is the first number and the new names are the bytes.
  const auto made = [&](std::unordered_set<GLuint>& set) {
    const auto* ids = static_cast<const GLuint*>(bytes);
    for (int64_t i = 0; i < n[0]; ++i) set.insert(ids[i]);
  };
  switch (op) {
    case Op::GenTextures: made(madeTextures); break;
    case Op::GenBuffers: made(madeBuffers); break;
    case Op::GenVertexArrays: made(madeArrays); break;
    case Op::GenFramebuffers: made(madeFramebuffers); break;
    case Op::GenRenderbuffers: made(madeRenderbuffers); break;
    case Op::CreateProgram: madePrograms.insert(static_cast<GLuint>(n[0])); break;
    // The shader's name is the second number, after its kind.
    case Op::CreateShader: madeShaders.insert(static_cast<GLuint>(n[1])); break;
    default: break;
  }
}

// Copies what a call names and the frame did not make. The indices are the places of the names in
// each wrapper's note: BindTexture has its target at 0 and the texture at 1, BindVertexArray has
// only the array at 0.
void GlRecorder::State::Reference(Op op, const int64_t* n) {
  const auto name = [n](int i) { return static_cast<GLuint>(n[i]); };
  switch (op) {
    case Op::BindTexture: UseTexture(name(1)); break;
    case Op::BindBuffer: UseBuffer(name(1)); break;
    case Op::BindVertexArray: UseArray(name(0)); break;
    case Op::BindFramebuffer: UseFramebuffer(name(1)); break;
    case Op::BindRenderbuffer: UseRenderbuffer(name(1)); break;
    case Op::FramebufferTexture2D: UseTexture(name(3)); break;
    case Op::FramebufferRenderbuffer: UseRenderbuffer(name(3)); break;
    case Op::UseProgram:
    case Op::LinkProgram:
    case Op::GetUniformLocation: UseProgram(name(0)); break;
    case Op::AttachShader:
      UseProgram(name(0));
      // A shader is copied only as source text within a program, never by itself, so one made
      // before the frame has no counterpart in the replay.
      if (!madeShaders.contains(name(1))) Fail("the frame attaches a shader made before it");
      break;
    case Op::ShaderSource:
    case Op::CompileShader:
    case Op::DeleteShader:
      if (!madeShaders.contains(name(0))) Fail("the frame changes a shader made before it");
      break;
    default: break;
  }
}

// Copies a texture made before the frame: its filters, its wrapping and the pixels of level 0.
// Name 0, textures the frame made and those already copied are passed over, the last because
// insert reports nothing new.
void GlRecorder::State::UseTexture(GLuint id) {
  if (id == 0 || madeTextures.contains(id) || !shotTextures.insert(id).second) return;
  const auto size = textureSizes.find(id);
  if (size == textureSizes.end()) {
    Fail("texture " + std::to_string(id) + " was made before the recorder watched");
    return;
  }
  GlFrame::Texture shot{.id = id,
                        .width = size->second.width,
                        .height = size->second.height,
                        .internalFormat = size->second.internalFormat};
  // The queries work on the bound texture, so it is bound for a moment and the program's own
  // binding put back. The GL is called directly here; through the wrappers these calls would be
  // recorded as part of the frame.
  const GLint was = Integer(GL_TEXTURE_BINDING_2D);
  glBindTexture(GL_TEXTURE_2D, id);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &shot.minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &shot.magFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &shot.wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &shot.wrapT);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(was));
  // A texture without storage is copied with its parameters alone.
  if (shot.width > 0 && shot.height > 0) {
    if (shot.internalFormat != GL_RGBA8 && shot.internalFormat != GL_RGBA) {
      Fail("texture " + std::to_string(id) + " is not stored as RGBA bytes");
      return;
    }
    // Read through a framebuffer of its own: the GL reads a texture back no other way.
    const GLint reading = Integer(GL_READ_FRAMEBUFFER_BINDING);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
      // Four bytes a pixel: 64 by 32 pixels take 8192 bytes.
      shot.pixels.resize(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 4);
      const GLint packing = Integer(GL_PACK_ALIGNMENT);
      // Rows of 4-byte pixels always end on a multiple of 4, so they are read without padding.
      // Left at 8, a row 3 pixels wide would take 16 bytes in place of 12 and overrun the vector.
      // The program's value is put back afterwards.
      glPixelStorei(GL_PACK_ALIGNMENT, 4);
      glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
      glPixelStorei(GL_PACK_ALIGNMENT, packing);
    } else {
      Fail("texture " + std::to_string(id) + " cannot be read back");
    }
    // Put back before the temporary framebuffer is deleted, so the program's drawing meets the
    // binding it left.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    glDeleteFramebuffers(1, &framebuffer);
  }
  frame.textures.push_back(std::move(shot));
}

// Copies a buffer's usage and bytes through GL_COPY_READ_BUFFER, which drawing does not use.
// Binding it as an element buffer would change the vertex array that is bound.
void GlRecorder::State::UseBuffer(GLuint id) {
  if (id == 0 || madeBuffers.contains(id) || !shotBuffers.insert(id).second) return;
  GlFrame::Buffer shot{.id = id};
  const GLint was = Integer(GL_COPY_READ_BUFFER_BINDING);
  glBindBuffer(GL_COPY_READ_BUFFER, id);
  GLint size = 0;
  glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
  glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_USAGE, &shot.usage);
  // The GL does not map a range of length 0, so an empty buffer is copied without bytes.
  if (size > 0) {
    const void* bytes = glMapBufferRange(GL_COPY_READ_BUFFER, 0, size, GL_MAP_READ_BIT);
    if (bytes) {
      const auto* first = static_cast<const uint8_t*>(bytes);
      shot.bytes.assign(first, first + size);
      glUnmapBuffer(GL_COPY_READ_BUFFER);
    } else {
      Fail("buffer " + std::to_string(id) + " cannot be read back");
    }
  }
  glBindBuffer(GL_COPY_READ_BUFFER, static_cast<GLuint>(was));
  frame.buffers.push_back(std::move(shot));
}

// Copies a vertex array: its attributes, the buffer each reads from and its element buffer. Those
// buffers are copied with it, since the frame may draw through the array without ever binding them
// by name.
void GlRecorder::State::UseArray(GLuint id) {
  if (id == 0 || madeArrays.contains(id) || !shotArrays.insert(id).second) return;
  GlFrame::VertexArray shot{.id = id};
  const GLint was = Integer(GL_VERTEX_ARRAY_BINDING);
  glBindVertexArray(id);
  // No more than 16 attributes are looked at, the number OpenGL ES 3.0 promises at least.
  const GLint attributes = std::min(Integer(GL_MAX_VERTEX_ATTRIBS), 16);
  for (GLint i = 0; i < attributes; ++i) {
    const auto index = static_cast<GLuint>(i);
    GLint enabled = 0, buffer = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    // Neither enabled nor given a buffer, the attribute is left out, and the replay's new array
    // keeps the GL's defaults for it.
    if (!enabled && buffer == 0) continue;
    GlFrame::Attribute attribute{.index = index, .enabled = enabled, .buffer = static_cast<GLuint>(buffer)};
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &attribute.size);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &attribute.type);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &attribute.normalized);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &attribute.stride);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_INTEGER, &attribute.integer);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &attribute.divisor);
    void* offset = nullptr;
    glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
    // With a buffer bound, the pointer is a byte offset into it.
    attribute.offset = static_cast<int64_t>(reinterpret_cast<uintptr_t>(offset));
    shot.attributes.push_back(attribute);
  }
  // The element buffer's binding belongs to the vertex array, so it must be read before the
  // program's own array is bound again.
  shot.elements = static_cast<GLuint>(Integer(GL_ELEMENT_ARRAY_BUFFER_BINDING));
  glBindVertexArray(static_cast<GLuint>(was));
  for (const GlFrame::Attribute& attribute : shot.attributes) UseBuffer(attribute.buffer);
  UseBuffer(shot.elements);
  frame.vertexArrays.push_back(std::move(shot));
}

// Copies the format and the size, not the contents: the replay's renderbuffer starts with
// undefined contents until the frame clears it or draws into it.
void GlRecorder::State::UseRenderbuffer(GLuint id) {
  if (id == 0 || madeRenderbuffers.contains(id) || !shotRenderbuffers.insert(id).second) return;
  GlFrame::Renderbuffer shot{.id = id};
  const GLint was = Integer(GL_RENDERBUFFER_BINDING);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &shot.format);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &shot.width);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &shot.height);
  glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(was));
  frame.renderbuffers.push_back(shot);
}

// Copies which objects hang on a framebuffer, and then those objects. Framebuffer 0 is the GL's
// default one and is passed over; its name stays 0 in the replay.
void GlRecorder::State::UseFramebuffer(GLuint id) {
  if (id == 0 || madeFramebuffers.contains(id) || !shotFramebuffers.insert(id).second) return;
  GlFrame::Framebuffer shot{.id = id};
  const GLint drawing = Integer(GL_DRAW_FRAMEBUFFER_BINDING), reading = Integer(GL_READ_FRAMEBUFFER_BINDING);
  // Bound for reading only, which is enough for the queries and leaves the target of the program's
  // drawing alone.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, id);
  for (GLenum point : {GLenum{GL_COLOR_ATTACHMENT0}, GLenum{GL_DEPTH_ATTACHMENT}, GLenum{GL_STENCIL_ATTACHMENT}}) {
    GLint kind = GL_NONE, name = 0, level = 0;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &kind);
    if (kind == GL_NONE) continue;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    // A renderbuffer has no level, and asking for one is a GL error.
    if (kind == GL_TEXTURE)
      glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, point, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL,
                                            &level);
    shot.attachments.push_back({point, static_cast<GLenum>(kind), static_cast<GLuint>(name), level});
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawing));
  for (const GlFrame::Attachment& attachment : shot.attachments) {
    if (attachment.kind == GL_TEXTURE)
      UseTexture(attachment.name);
    else
      UseRenderbuffer(attachment.name);
  }
  frame.framebuffers.push_back(std::move(shot));
}

// Copies a program as the sources of its shaders and the values of its uniforms, from which the
// replay compiles and links it anew. A shader deleted while still attached can be read; one
// detached after linking cannot, and a program with none left fails the frame.
void GlRecorder::State::UseProgram(GLuint id) {
  if (id == 0 || madePrograms.contains(id) || !shotPrograms.insert(id).second) return;
  GlFrame::Program shot{.id = id};
  std::array<GLuint, 8> shaders{};
  GLsizei count = 0;
  glGetAttachedShaders(id, static_cast<GLsizei>(shaders.size()), &count, shaders.data());
  if (count == 0) Fail("program " + std::to_string(id) + " has no shaders left to copy");
  for (GLuint shader : std::span(shaders.data(), static_cast<size_t>(count))) {
    GLint kind = 0, length = 0;
    glGetShaderiv(shader, GL_SHADER_TYPE, &kind);
    glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
    // The length counts the terminating nul and is 0 for a shader without source; the minimum of 1
    // leaves room for the nul that the GL writes.
    std::string source(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderSource(shader, static_cast<GLsizei>(source.size()), nullptr, source.data());
    // Cuts the text at its nul, so the string holds nothing but the source.
    source.resize(std::strlen(source.c_str()));
    shot.shaders.emplace_back(static_cast<GLenum>(kind), std::move(source));
  }
  GLint uniforms = 0, longest = 0;
  glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &uniforms);
  glGetProgramiv(id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
  std::string name(static_cast<size_t>(std::max(longest, 1)), '\0');
  for (GLint i = 0; i < uniforms; ++i) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length, &size, &type,
                       name.data());
    std::string base(name.data(), static_cast<size_t>(length));
    // The GL lists an array of uniforms once, under the name of its first element, with `size` as
    // the number of elements. An entry "lights[0]" of size 3 is taken apart here and copied below
    // as "lights[0]", "lights[1]" and "lights[2]", each with its own location and value.
    const bool array = base.ends_with("[0]");
    if (array) base.resize(base.size() - 3);
    const auto [components, floats] = UniformShape(type);
    // Goes on to the next uniform after a failure, though the frame can no longer be replayed.
    if (components == 0) {
      Fail("uniform " + base + " is of a type the replay cannot set");
      continue;
    }
    for (GLint element = 0; element < size; ++element) {
      GlFrame::Uniform uniform{.name = array ? base + "[" + std::to_string(element) + "]" : base, .type = type};
      uniform.location = glGetUniformLocation(id, uniform.name.c_str());
      // An active uniform inside a uniform block has no location, so there is no value to read by
      // one.
      if (uniform.location < 0) continue;
      if (floats) {
        // Sized by the type, since the GL writes all components of the element: 16 floats for a
        // mat4.
        std::vector<GLfloat> value(static_cast<size_t>(components));
        glGetUniformfv(id, uniform.location, value.data());
        uniform.value = Bytes(std::span<const GLfloat>(value));
      } else {
        std::vector<GLint> value(static_cast<size_t>(components));
        glGetUniformiv(id, uniform.location, value.data());
        uniform.value = Bytes(std::span<const GLint>(value));
      }
      shot.uniforms.push_back(std::move(uniform));
    }
  }
  frame.programs.push_back(std::move(shot));
}

// Copies the state the frame begins with and the objects bound in it. These need copying here
// because the frame may draw with them without a call that names them.
void GlRecorder::State::ShootStart() {
  GlFrame::State& s = frame.start;
  s.framebuffer = Integer(GL_DRAW_FRAMEBUFFER_BINDING);
  glGetIntegerv(GL_VIEWPORT, s.viewport);
  s.blend = glIsEnabled(GL_BLEND);
  s.stencilTest = glIsEnabled(GL_STENCIL_TEST);
  s.depthTest = glIsEnabled(GL_DEPTH_TEST);
  s.cullFace = glIsEnabled(GL_CULL_FACE);
  s.scissorTest = glIsEnabled(GL_SCISSOR_TEST);
  s.blendSrcRgb = Integer(GL_BLEND_SRC_RGB);
  s.blendDstRgb = Integer(GL_BLEND_DST_RGB);
  s.blendSrcAlpha = Integer(GL_BLEND_SRC_ALPHA);
  s.blendDstAlpha = Integer(GL_BLEND_DST_ALPHA);
  glGetIntegerv(GL_COLOR_WRITEMASK, s.colorMask);
  s.stencilFunc = Integer(GL_STENCIL_FUNC);
  s.stencilRef = Integer(GL_STENCIL_REF);
  s.stencilValueMask = Integer(GL_STENCIL_VALUE_MASK);
  s.stencilFail = Integer(GL_STENCIL_FAIL);
  s.stencilDepthFail = Integer(GL_STENCIL_PASS_DEPTH_FAIL);
  s.stencilPass = Integer(GL_STENCIL_PASS_DEPTH_PASS);
  s.stencilWriteMask = Integer(GL_STENCIL_WRITEMASK);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColor);
  s.clearStencil = Integer(GL_STENCIL_CLEAR_VALUE);
  s.activeTexture = Integer(GL_ACTIVE_TEXTURE);
  // At most 16 units are copied, fewer when the GL has fewer.
  const GLint units = std::min<GLint>(Integer(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS), 16);
  for (GLint unit = 0; unit < units; ++unit) {
    // A binding can only be asked of the active unit, so each is made active in turn; the
    // program's choice is restored after the loop.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    s.textures.push_back(Integer(GL_TEXTURE_BINDING_2D));
  }
  glActiveTexture(static_cast<GLenum>(s.activeTexture));
  s.program = Integer(GL_CURRENT_PROGRAM);
  s.vertexArray = Integer(GL_VERTEX_ARRAY_BINDING);
  s.arrayBuffer = Integer(GL_ARRAY_BUFFER_BINDING);
  s.unpackAlignment = Integer(GL_UNPACK_ALIGNMENT);
  s.packAlignment = Integer(GL_PACK_ALIGNMENT);
  // Sets the followed unit to what the GL reports, in case it was chosen before the watching began
  // or by a direct call. A TexImage2D in the frame is filed under this unit's texture.
  activeUnit = std::min<size_t>(static_cast<size_t>(s.activeTexture - GL_TEXTURE0), kUnits - 1);
  // The same texture on several units is copied once, and units with none hold 0, which is
  // skipped.
  for (GLint texture : s.textures) UseTexture(static_cast<GLuint>(texture));
  UseFramebuffer(static_cast<GLuint>(s.framebuffer));
  UseProgram(static_cast<GLuint>(s.program));
  UseArray(static_cast<GLuint>(s.vertexArray));
  UseBuffer(static_cast<GLuint>(s.arrayBuffer));
}

// Blocks until the GL has carried out every command given so far, where glFlush would only send
// them on.
void FinishGlWork() { glFinish(); }

// DrawElements is the only drawing operation among the recorded ones; clears are not counted.
int GlFrame::DrawCalls() const { return static_cast<int>(std::ranges::count(calls, Op::DrawElements, &GlCall::op)); }

// ---- Replaying

namespace {

// The replay's names of a kind of object, by the recorded ones.
struct Names {
  // All names valid at this point of a play: Prepare sets it to `found`, then the frame's own Gen,
  // Create and Delete calls change it.
  std::unordered_map<GLuint, GLuint> own;
  // Those that stand for an object the frame found made, while the replay's copy lives.
  std::unordered_map<GLuint, GLuint> found;

  // Name 0 means no object and stays 0. A name without a counterpart also gives 0, and the lookup
  // adds no entry.
  GLuint operator[](int64_t recorded) const {
    if (recorded == 0) return 0;
    const auto it = own.find(static_cast<GLuint>(recorded));
    return it == own.end() ? 0 : it->second;
  }
};

}  // namespace

// What one replay owns. The frame is held by reference, so it must outlive the GlReplay.
struct GlReplay::State {
  const GlFrame& frame;
  Names textures, buffers, arrays, framebuffers, renderbuffers, programs, shaders;
  // Per program of the replay's, its uniforms' locations by the recorded ones.
  std::unordered_map<GLuint, std::unordered_map<GLint, GLint>> locations;
  // The replay's name of the program in use. Uniform calls carry only a location, so Location
  // needs it to choose the right table.
  GLuint program = 0;
  // The syncs of the current play, by the addresses recorded for them.
  std::unordered_map<int64_t, GLsync> syncs;
  // Those addresses in the order their fences were made, so that Play can tell the last one.
  std::vector<int64_t> syncOrder;
  // The last fence of an earlier play. It stands in when the frame waits on or deletes a sync that
  // was made before the recording.
  GLsync previous = nullptr;
  // Whether a copy of an object the frame found is missing. True at first, so that the first
  // Prepare makes them all, and again after a play deletes one.
  bool lost = true;

  // Linking again may number the uniforms differently: with 5 recorded and 2 given to the replay,
  // a call on 5 goes to 2. A negative location stays -1, which the GL ignores, and an unknown one
  // is used as recorded.
  GLint Location(int64_t recorded) const {
    if (recorded < 0) return -1;
    const auto of = locations.find(program);
    if (of == locations.end()) return static_cast<GLint>(recorded);
    const auto it = of->second.find(static_cast<GLint>(recorded));
    return it == of->second.end() ? static_cast<GLint>(recorded) : it->second;
  }
  void MakeTexture(const GlFrame::Texture& shot);
  void MakeBuffer(const GlFrame::Buffer& shot);
  void MakeProgram(const GlFrame::Program& shot);
  void MakeArray(const GlFrame::VertexArray& shot);
  void MakeRenderbuffer(const GlFrame::Renderbuffer& shot);
  void MakeFramebuffer(const GlFrame::Framebuffer& shot);
  void ApplyStart();
  void Issue(const GlCall& call, const std::function<void()>& present);
};

// Makes the replay's copy of a found texture. Like the other Make methods it may leave bindings
// changed, because Prepare ends with ApplyStart, which sets the recorded ones.
void GlReplay::State::MakeTexture(const GlFrame::Texture& shot) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shot.minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, shot.magFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, shot.wrapS);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, shot.wrapT);
  if (shot.width > 0 && shot.height > 0) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, shot.internalFormat, shot.width, shot.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 shot.pixels.empty() ? nullptr : shot.pixels.data());
  }
  textures.found[shot.id] = id;
}

// Filled through GL_COPY_WRITE_BUFFER, so that no vertex array's element buffer is changed. A
// buffer that was empty gets a name and no storage.
void GlReplay::State::MakeBuffer(const GlFrame::Buffer& shot) {
  GLuint id = 0;
  glGenBuffers(1, &id);
  glBindBuffer(GL_COPY_WRITE_BUFFER, id);
  if (!shot.bytes.empty())
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(shot.bytes.size()), shot.bytes.data(),
                 static_cast<GLenum>(shot.usage));
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  buffers.found[shot.id] = id;
}

// Builds a found program from its sources and sets its uniforms to the values they had. Throws
// InvalidOperationError when it does not link.
void GlReplay::State::MakeProgram(const GlFrame::Program& shot) {
  const GLuint id = glCreateProgram();
  for (const auto& [kind, source] : shot.shaders) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(id, shader);
    // The delete only marks the shader: it lives on while attached and goes with the program.
    glDeleteShader(shader);
  }
  glLinkProgram(id);
  GLint linked = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &linked);
  if (!linked) throw InvalidOperationError("A recorded program does not link again");
  // glUniform calls act on the program in use, so it must be in use before the values are set.
  glUseProgram(id);
  auto& places = locations[id];
  for (const GlFrame::Uniform& uniform : shot.uniforms) {
    const GLint at = glGetUniformLocation(id, uniform.name.c_str());
    // Pairs the recorded location with the one this link gave, for Location to look up during a
    // play.
    places[uniform.location] = at;
    const auto* floats = reinterpret_cast<const GLfloat*>(uniform.value.data());
    const auto* ints = reinterpret_cast<const GLint*>(uniform.value.data());
    switch (uniform.type) {
      case GL_FLOAT: glUniform1fv(at, 1, floats); break;
      case GL_FLOAT_VEC2: glUniform2fv(at, 1, floats); break;
      case GL_FLOAT_VEC3: glUniform3fv(at, 1, floats); break;
      case GL_FLOAT_VEC4: glUniform4fv(at, 1, floats); break;
      case GL_FLOAT_MAT2: glUniformMatrix2fv(at, 1, GL_FALSE, floats); break;
      case GL_FLOAT_MAT3: glUniformMatrix3fv(at, 1, GL_FALSE, floats); break;
      case GL_FLOAT_MAT4: glUniformMatrix4fv(at, 1, GL_FALSE, floats); break;
      // The types that UniformShape reports as not floats: integers, booleans and samplers.
      default: glUniform1iv(at, 1, ints); break;
    }
  }
  glUseProgram(0);
  programs.found[shot.id] = id;
}

// Makes a found vertex array; its buffers must have been made before, as Prepare sees to.
void GlReplay::State::MakeArray(const GlFrame::VertexArray& shot) {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  glBindVertexArray(id);
  for (const GlFrame::Attribute& attribute : shot.attributes) {
    const GLuint index = attribute.index;
    // The attribute call below takes the buffer bound at that moment, so the right one is bound
    // first each time. The test with `contains` keeps operator[] from adding an entry of 0, which
    // Prepare would later take for a buffer already made.
    glBindBuffer(GL_ARRAY_BUFFER, buffers.found.contains(attribute.buffer) ? buffers.found[attribute.buffer] : 0);
    // An offset into the bound buffer, which the GL takes in place of a pointer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const auto* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(attribute.offset));
    // Whole-number attributes have a call of their own; through the other one the shader would get
    // them converted to floats.
    if (attribute.integer)
      glVertexAttribIPointer(index, attribute.size, static_cast<GLenum>(attribute.type), attribute.stride, offset);
    else
      glVertexAttribPointer(index, attribute.size, static_cast<GLenum>(attribute.type),
                            static_cast<GLboolean>(attribute.normalized), attribute.stride, offset);
    glVertexAttribDivisor(index, static_cast<GLuint>(attribute.divisor));
    if (attribute.enabled) glEnableVertexAttribArray(index);
  }
  // Stored in the vertex array, so it must be bound before the array is unbound on the next line.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.found.contains(shot.elements) ? buffers.found[shot.elements] : 0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  arrays.found[shot.id] = id;
}

void GlReplay::State::MakeRenderbuffer(const GlFrame::Renderbuffer& shot) {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  if (shot.width > 0 && shot.height > 0)
    glRenderbufferStorage(GL_RENDERBUFFER, static_cast<GLenum>(shot.format), shot.width, shot.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  renderbuffers.found[shot.id] = id;
}

// Attaches the replay's own textures and renderbuffers, which must therefore exist already.
void GlReplay::State::MakeFramebuffer(const GlFrame::Framebuffer& shot) {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  glBindFramebuffer(GL_FRAMEBUFFER, id);
  for (const GlFrame::Attachment& attachment : shot.attachments) {
    if (attachment.kind == GL_TEXTURE)
      glFramebufferTexture2D(GL_FRAMEBUFFER, attachment.point, GL_TEXTURE_2D, textures.found[attachment.name],
                             attachment.level);
    else
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment.point, GL_RENDERBUFFER,
                                renderbuffers.found[attachment.name]);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  framebuffers.found[shot.id] = id;
}

// Sets the recorded state by way of the names in `own`, so those must be filled in before.
// Recorded framebuffer 0 gives the default framebuffer of the context the replay runs in.
void GlReplay::State::ApplyStart() {
  const GlFrame::State& s = frame.start;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[s.framebuffer]);
  glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
  const auto able = [](GLenum capability, GLint on) { on ? glEnable(capability) : glDisable(capability); };
  able(GL_BLEND, s.blend);
  able(GL_STENCIL_TEST, s.stencilTest);
  able(GL_DEPTH_TEST, s.depthTest);
  able(GL_CULL_FACE, s.cullFace);
  able(GL_SCISSOR_TEST, s.scissorTest);
  // The recorded colour and alpha factors may differ, so all four are set.
  glBlendFuncSeparate(static_cast<GLenum>(s.blendSrcRgb), static_cast<GLenum>(s.blendDstRgb),
                      static_cast<GLenum>(s.blendSrcAlpha), static_cast<GLenum>(s.blendDstAlpha));
  glColorMask(static_cast<GLboolean>(s.colorMask[0]), static_cast<GLboolean>(s.colorMask[1]),
              static_cast<GLboolean>(s.colorMask[2]), static_cast<GLboolean>(s.colorMask[3]));
  glStencilFunc(static_cast<GLenum>(s.stencilFunc), s.stencilRef, static_cast<GLuint>(s.stencilValueMask));
  glStencilOp(static_cast<GLenum>(s.stencilFail), static_cast<GLenum>(s.stencilDepthFail),
              static_cast<GLenum>(s.stencilPass));
  glStencilMask(static_cast<GLuint>(s.stencilWriteMask));
  glClearColor(s.clearColor[0], s.clearColor[1], s.clearColor[2], s.clearColor[3]);
  glClearStencil(s.clearStencil);
  for (size_t unit = 0; unit < s.textures.size(); ++unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, textures[s.textures[unit]]);
  }
  // Comes after the loop, which leaves the last unit active.
  glActiveTexture(static_cast<GLenum>(s.activeTexture));
  // Kept as well as used, so that uniforms set before the frame's first UseProgram find their
  // locations.
  program = programs[s.program];
  glUseProgram(program);
  glBindVertexArray(arrays[s.vertexArray]);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[s.arrayBuffer]);
  glPixelStorei(GL_UNPACK_ALIGNMENT, s.unpackAlignment);
  glPixelStorei(GL_PACK_ALIGNMENT, s.packAlignment);
}

// Refuses a frame with a problem before any GL object is made. The first Prepare makes the
// objects, so a Play may follow at once; a further Play needs a Prepare before it.
GlReplay::GlReplay(const GlFrame& frame) : _state(std::make_unique<State>(State{.frame = frame})) {
  if (!frame.problem.empty()) throw InvalidOperationError("The recorded frame cannot be replayed: " + frame.problem);
  Prepare();
}

// Needs the GL context current. Prepare copies `found` into `own` and a replayed delete takes an
// object out of both, so going through `own` also reaches the copies of found objects.
GlReplay::~GlReplay() {
  State& s = *_state;
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glUseProgram(0);
  for (auto& [recorded, own] : s.textures.own) glDeleteTextures(1, &own);
  for (auto& [recorded, own] : s.buffers.own) glDeleteBuffers(1, &own);
  for (auto& [recorded, own] : s.arrays.own) glDeleteVertexArrays(1, &own);
  for (auto& [recorded, own] : s.framebuffers.own) glDeleteFramebuffers(1, &own);
  for (auto& [recorded, own] : s.renderbuffers.own) glDeleteRenderbuffers(1, &own);
  for (auto& [recorded, own] : s.programs.own) glDeleteProgram(own);
  for (auto& [recorded, own] : s.shaders.own) glDeleteShader(own);
  for (auto& [recorded, sync] : s.syncs) glDeleteSync(sync);
  if (s.previous) glDeleteSync(s.previous);
}

// Brings names, objects and state back to the frame's start: first removes what the last play
// made, then makes again what it deleted, then resets the names, then applies the state.
void GlReplay::Prepare() {
  State& s = *_state;
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glUseProgram(0);
  // What the last play made and left goes; what stands for the frame's found objects stays.
  const auto sweep = [](Names& names, auto remove) {
    // The replay's names that stand for found objects; all else in `own` was made by a play and is
    // deleted.
    std::unordered_set<GLuint> kept;
    for (const auto& [recorded, own] : names.found) kept.insert(own);
    for (const auto& [recorded, own] : names.own)
      if (!kept.contains(own)) remove(own);
  };
  sweep(s.textures, [](GLuint id) { glDeleteTextures(1, &id); });
  sweep(s.buffers, [](GLuint id) { glDeleteBuffers(1, &id); });
  sweep(s.arrays, [](GLuint id) { glDeleteVertexArrays(1, &id); });
  sweep(s.framebuffers, [](GLuint id) { glDeleteFramebuffers(1, &id); });
  sweep(s.renderbuffers, [](GLuint id) { glDeleteRenderbuffers(1, &id); });
  sweep(s.programs, [&s](GLuint id) {
    glDeleteProgram(id);
    // The GL may give the deleted program's name to a new one, which must not inherit the old
    // locations.
    s.locations.erase(id);
  });
  sweep(s.shaders, [](GLuint id) { glDeleteShader(id); });
  // Shaders have no found ones, so their names are emptied here and not reset with the others
  // below.
  s.shaders.own.clear();
  if (s.lost) {
    // Arrays and framebuffers name other objects: they are made again with whatever was lost.
    for (auto& [recorded, own] : s.arrays.found) glDeleteVertexArrays(1, &own);
    for (auto& [recorded, own] : s.framebuffers.found) glDeleteFramebuffers(1, &own);
    s.arrays.found.clear();
    s.framebuffers.found.clear();
    // Only missing objects are made. Textures, buffers and renderbuffers come before the arrays
    // and framebuffers that refer to them.
    for (const auto& shot : s.frame.textures)
      if (!s.textures.found.contains(shot.id)) s.MakeTexture(shot);
    for (const auto& shot : s.frame.buffers)
      if (!s.buffers.found.contains(shot.id)) s.MakeBuffer(shot);
    for (const auto& shot : s.frame.renderbuffers)
      if (!s.renderbuffers.found.contains(shot.id)) s.MakeRenderbuffer(shot);
    for (const auto& shot : s.frame.programs)
      if (!s.programs.found.contains(shot.id)) s.MakeProgram(shot);
    for (const auto& shot : s.frame.vertexArrays) s.MakeArray(shot);
    for (const auto& shot : s.frame.framebuffers) s.MakeFramebuffer(shot);
    s.lost = false;
  }
  for (Names* names : {&s.textures, &s.buffers, &s.arrays, &s.framebuffers, &s.renderbuffers, &s.programs})
    names->own = names->found;
  s.ApplyStart();
}

// Issues the frame's calls in order, with `present` called where the program presented. Afterwards
// the fences are sorted out: the last becomes `previous`, and others that the frame left are
// deleted.
void GlReplay::Play(const std::function<void()>& present) {
  State& s = *_state;
  s.syncOrder.clear();
  for (const GlCall& call : s.frame.calls) s.Issue(call, present);
  // The frame's last sync is what the next frame waits on; any other it left is done with.
  for (size_t i = 0; i + 1 < s.syncOrder.size(); ++i) {
    // A sync that the frame deleted itself is no longer in the map and is passed over.
    if (auto it = s.syncs.find(s.syncOrder[i]); it != s.syncs.end()) {
      glDeleteSync(it->second);
      s.syncs.erase(it);
    }
  }
  if (!s.syncOrder.empty()) {
    if (auto it = s.syncs.find(s.syncOrder.back()); it != s.syncs.end()) {
      // Still set when the frame did not delete the earlier fence; replacing it without a delete
      // would leak it.
      if (s.previous) glDeleteSync(s.previous);
      s.previous = it->second;
      s.syncs.erase(it);
    }
  }
}

// Issues one recorded call with names, locations and syncs turned into the replay's. The numbers
// are read in the order in which the wrapper in gl_calls.h noted them.
void GlReplay::State::Issue(const GlCall& call, const std::function<void()>& present) {
  const int64_t* n = call.numbers.data();
  const auto e = [n](int i) { return static_cast<GLenum>(n[i]); };
  const auto i32 = [n](int i) { return static_cast<GLint>(n[i]); };
  // No bytes become a null pointer, so a TexImage2D recorded without pixels again reserves storage
  // only.
  const void* bytes = call.bytes.empty() ? nullptr : call.bytes.data();
  // NOLINTNEXTLINE(performance-no-int-to-ptr): offsets into bound buffers, which the GL takes as pointers
  const auto offset = [n](int i) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(n[i])); };
  // Makes as many new objects as recorded and pairs them in order: recorded 7 and 8, answered with
  // 3 and 4, give own[7] = 3 and own[8] = 4.
  const auto make = [&call](Names& names, auto generate) {
    const auto count = static_cast<size_t>(call.numbers[0]);
    std::vector<GLuint> ids(count);
    generate(static_cast<GLsizei>(count), ids.data());
    const auto* recorded = reinterpret_cast<const GLuint*>(call.bytes.data());
    for (size_t k = 0; k < count; ++k) names.own[recorded[k]] = ids[k];
  };
  // Deletes the counterparts of the recorded names and passes over names it does not know. The
  // names are taken from the bytes, where TakeDelete put them.
  const auto remove = [&call, this](Names& names, auto destroy) {
    const auto* recorded = reinterpret_cast<const GLuint*>(call.bytes.data());
    for (size_t k = 0; k < static_cast<size_t>(call.numbers[0]); ++k) {
      const auto it = names.own.find(recorded[k]);
      if (it == names.own.end()) continue;
      GLuint id = it->second;
      destroy(id);
      // The deleted object was the copy of one the frame found, so it is forgotten there as well
      // and the next Prepare makes it again.
      if (auto found = names.found.find(recorded[k]); found != names.found.end() && found->second == id) {
        names.found.erase(found);
        lost = true;
      }
      names.own.erase(it);
    }
  };
  switch (call.op) {
    case Op::ActiveTexture: glActiveTexture(e(0)); break;
    case Op::AttachShader: glAttachShader(programs[n[0]], shaders[n[1]]); break;
    case Op::BindBuffer: glBindBuffer(e(0), buffers[n[1]]); break;
    case Op::BindFramebuffer: glBindFramebuffer(e(0), framebuffers[n[1]]); break;
    case Op::BindRenderbuffer: glBindRenderbuffer(e(0), renderbuffers[n[1]]); break;
    case Op::BindTexture: glBindTexture(e(0), textures[n[1]]); break;
    case Op::BindVertexArray: glBindVertexArray(arrays[n[0]]); break;
    case Op::BlendFunc: glBlendFunc(e(0), e(1)); break;
    // The flag, not the bytes, decides whether data is passed, as the wrapper noted it.
    case Op::BufferData: glBufferData(e(0), static_cast<GLsizeiptr>(n[1]), n[3] ? bytes : nullptr, e(2)); break;
    case Op::BufferSubData:
      glBufferSubData(e(0), static_cast<GLintptr>(n[1]), static_cast<GLsizeiptr>(n[2]), bytes);
      break;
    case Op::Clear: glClear(static_cast<GLbitfield>(n[0])); break;
    case Op::ClearColor: glClearColor(call.floats[0], call.floats[1], call.floats[2], call.floats[3]); break;
    case Op::ClearStencil: glClearStencil(i32(0)); break;
    case Op::ClientWaitSync: {
      const auto it = syncs.find(n[0]);
      // A sync not made in this play was made before the frame, so the last fence of an earlier
      // play takes its place. In the first play there is none, and the wait is left out.
      GLsync sync = it != syncs.end() ? it->second : previous;
      if (sync) glClientWaitSync(sync, static_cast<GLbitfield>(n[1]), static_cast<GLuint64>(n[2]));
      break;
    }
    case Op::ColorMask:
      glColorMask(static_cast<GLboolean>(n[0]), static_cast<GLboolean>(n[1]), static_cast<GLboolean>(n[2]),
                  static_cast<GLboolean>(n[3]));
      break;
    case Op::CompileShader: glCompileShader(shaders[n[0]]); break;
    case Op::CreateProgram: programs.own[static_cast<GLuint>(n[0])] = glCreateProgram(); break;
    case Op::CreateShader: shaders.own[static_cast<GLuint>(n[1])] = glCreateShader(e(0)); break;
    case Op::DeleteBuffers: remove(buffers, [](GLuint id) { glDeleteBuffers(1, &id); }); break;
    case Op::DeleteFramebuffers: remove(framebuffers, [](GLuint id) { glDeleteFramebuffers(1, &id); }); break;
    case Op::DeleteProgram: {
      // Looked up before `remove` erases the pairing, since the locations are filed under the
      // replay's name.
      GLuint id = programs[*reinterpret_cast<const GLuint*>(call.bytes.data())];
      remove(programs, [](GLuint own) { glDeleteProgram(own); });
      locations.erase(id);
      break;
    }
    case Op::DeleteRenderbuffers: remove(renderbuffers, [](GLuint id) { glDeleteRenderbuffers(1, &id); }); break;
    case Op::DeleteShader: {
      glDeleteShader(shaders[n[0]]);
      // Shaders are never among the found objects, so erasing the name is enough and nothing is
      // marked as lost.
      shaders.own.erase(static_cast<GLuint>(n[0]));
      break;
    }
    case Op::DeleteSync: {
      if (const auto it = syncs.find(n[0]); it != syncs.end()) {
        glDeleteSync(it->second);
        syncs.erase(it);
      } else if (previous) {
        glDeleteSync(previous);
        previous = nullptr;
      }
      break;
    }
    case Op::DeleteTextures: remove(textures, [](GLuint id) { glDeleteTextures(1, &id); }); break;
    case Op::DeleteVertexArrays: remove(arrays, [](GLuint id) { glDeleteVertexArrays(1, &id); }); break;
    case Op::Disable: glDisable(e(0)); break;
    case Op::DrawElements: glDrawElements(e(0), i32(1), e(2), offset(3)); break;
    case Op::Enable: glEnable(e(0)); break;
    case Op::EnableVertexAttribArray: glEnableVertexAttribArray(static_cast<GLuint>(n[0])); break;
    case Op::FenceSync: {
      // Filed under the recorded address, which the frame's later waits and deletes carry; the
      // replay's sync has an address of its own.
      syncs[n[0]] = glFenceSync(e(1), static_cast<GLbitfield>(n[2]));
      syncOrder.push_back(n[0]);
      break;
    }
    case Op::FramebufferRenderbuffer: glFramebufferRenderbuffer(e(0), e(1), e(2), renderbuffers[n[3]]); break;
    case Op::FramebufferTexture2D: glFramebufferTexture2D(e(0), e(1), e(2), textures[n[3]], i32(4)); break;
    case Op::GenBuffers: make(buffers, [](GLsizei k, GLuint* ids) { glGenBuffers(k, ids); }); break;
    case Op::GenFramebuffers: make(framebuffers, [](GLsizei k, GLuint* ids) { glGenFramebuffers(k, ids); }); break;
    case Op::GenRenderbuffers: make(renderbuffers, [](GLsizei k, GLuint* ids) { glGenRenderbuffers(k, ids); }); break;
    case Op::GenTextures: make(textures, [](GLsizei k, GLuint* ids) { glGenTextures(k, ids); }); break;
    case Op::GenVertexArrays: make(arrays, [](GLsizei k, GLuint* ids) { glGenVertexArrays(k, ids); }); break;
    case Op::GetError: glGetError(); break;
    case Op::GetUniformLocation: {
      const GLuint own = programs[n[0]];
      const std::string name(call.bytes.begin(), call.bytes.end());
      // Adds or replaces the pair for this program, so that uniform calls after it reach the
      // location the replay was given.
      locations[own][i32(1)] = glGetUniformLocation(own, name.c_str());
      break;
    }
    case Op::LinkProgram: glLinkProgram(programs[n[0]]); break;
    case Op::PixelStorei: glPixelStorei(e(0), i32(1)); break;
    case Op::Present:
      // An empty function may be passed to play without presenting; calling it would throw.
      if (present) present();
      break;
    case Op::RenderbufferStorage: glRenderbufferStorage(e(0), e(1), i32(2), i32(3)); break;
    case Op::ShaderSource: {
      const auto* text = reinterpret_cast<const GLchar*>(call.bytes.data());
      // The recorded text has no nul at its end, so its length must be passed along.
      const auto length = static_cast<GLint>(call.bytes.size());
      glShaderSource(shaders[n[0]], 1, &text, &length);
      break;
    }
    case Op::StencilFunc: glStencilFunc(e(0), i32(1), static_cast<GLuint>(n[2])); break;
    case Op::StencilMask: glStencilMask(static_cast<GLuint>(n[0])); break;
    case Op::StencilOp: glStencilOp(e(0), e(1), e(2)); break;
    case Op::TexImage2D: glTexImage2D(e(0), i32(1), i32(2), i32(3), i32(4), i32(5), e(6), e(7), bytes); break;
    case Op::TexParameteri: glTexParameteri(e(0), e(1), i32(2)); break;
    case Op::TexSubImage2D: glTexSubImage2D(e(0), i32(1), i32(2), i32(3), i32(4), i32(5), e(6), e(7), bytes); break;
    case Op::Uniform1i: glUniform1i(Location(n[0]), i32(1)); break;
    case Op::Uniform1iv: glUniform1iv(Location(n[0]), i32(1), reinterpret_cast<const GLint*>(call.bytes.data())); break;
    case Op::UniformMatrix4fv:
      glUniformMatrix4fv(Location(n[0]), i32(1), static_cast<GLboolean>(n[2]),
                         reinterpret_cast<const GLfloat*>(call.bytes.data()));
      break;
    case Op::UseProgram:
      // Kept up to date for Location, which serves the uniform calls that follow.
      program = programs[n[0]];
      glUseProgram(program);
      break;
    case Op::VertexAttribPointer:
      glVertexAttribPointer(static_cast<GLuint>(n[0]), i32(1), e(2), static_cast<GLboolean>(n[3]), i32(4), offset(5));
      break;
    case Op::Viewport: glViewport(i32(0), i32(1), i32(2), i32(3)); break;
  }
}

}  // namespace orbisk::engine
