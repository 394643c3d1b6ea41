// The renderer's calls into the GL, each passed to the recorder too while one watches (GlRecorder): drawing code
// calls these in place of the GL's own functions. Off, a call costs one test of a pointer that stays null. Queries
// whose answers only our code reads (glGet*, the status of a compile) are called directly. Main thread.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace orbisk::engine {

// Declared without its members: the wrappers need no more than a pointer to it, and Note and
// NoteDelete are defined where the class is complete.
class GlRecorder;

namespace gl {

// The kind of a recorded call. The numbers, bytes and floats stored beside it have no names, so
// their order in each wrapper below is a contract with the recorder's Follow and Reference and the
// replay's Issue, which read them by position. A new operation needs its wrapper and a case in
// Issue, and one in Reference too when it names an object that may have been made before the
// frame.
enum class Op : uint8_t {
  ActiveTexture,
  AttachShader,
  BindBuffer,
  BindFramebuffer,
  BindRenderbuffer,
  BindTexture,
  BindVertexArray,
  BlendFunc,
  BufferData,
  BufferSubData,
  Clear,
  ClearColor,
  ClearStencil,
  ClientWaitSync,
  ColorMask,
  CompileShader,
  CreateProgram,
  CreateShader,
  DeleteBuffers,
  DeleteFramebuffers,
  DeleteProgram,
  DeleteRenderbuffers,
  DeleteShader,
  DeleteSync,
  DeleteTextures,
  DeleteVertexArrays,
  Disable,
  DrawElements,
  Enable,
  EnableVertexAttribArray,
  FenceSync,
  FramebufferRenderbuffer,
  FramebufferTexture2D,
  GenBuffers,
  GenFramebuffers,
  GenRenderbuffers,
  GenTextures,
  GenVertexArrays,
  GetError,
  GetUniformLocation,
  LinkProgram,
  PixelStorei,
  // Not a function of the GL: Presented notes it, and the replay calls its `present` callback at
  // this place among the calls.
  Present,
  RenderbufferStorage,
  ShaderSource,
  StencilFunc,
  StencilMask,
  StencilOp,
  TexImage2D,
  TexParameteri,
  TexSubImage2D,
  Uniform1i,
  Uniform1iv,
  UniformMatrix4fv,
  UseProgram,
  VertexAttribPointer,
  Viewport,
};

// The recorder that watches, if any; set by GlRecorder alone.
inline GlRecorder* gWatcher = nullptr;

// Hands a call to the watching recorder (defined with it): its whole numbers, floats and bytes.
void Note(Op op, std::initializer_list<int64_t> numbers, const void* bytes = nullptr, size_t size = 0,
          std::initializer_list<float> floats = {});
// Before a call that deletes objects, so that the recorder can keep what it has not seen yet.
void NoteDelete(Op op, GLsizei n, const GLuint* ids);

// The arguments are evaluated only while a recorder watches, so the strlen and size sums in the
// wrappers cost nothing otherwise. It expands to a bare `if` whose statement ends with the
// caller's semicolon; before an `else` it would capture that branch. It is undefined again at the
// end of the header.
#define ORBISK_GL_NOTE(...)  \
  if (gWatcher) [[unlikely]] \
  Note(__VA_ARGS__)

// As in most wrappers here, the GL acts first and the note follows, so names and results that the
// GL gives back are known when they are noted. The deletes that go through NoteDelete turn this
// round.
inline void ActiveTexture(GLenum unit) {
  glActiveTexture(unit);
  ORBISK_GL_NOTE(Op::ActiveTexture, {unit});
}
inline void AttachShader(GLuint program, GLuint shader) {
  glAttachShader(program, shader);
  ORBISK_GL_NOTE(Op::AttachShader, {program, shader});
}
inline void BindBuffer(GLenum target, GLuint buffer) {
  glBindBuffer(target, buffer);
  ORBISK_GL_NOTE(Op::BindBuffer, {target, buffer});
}
inline void BindFramebuffer(GLenum target, GLuint framebuffer) {
  glBindFramebuffer(target, framebuffer);
  ORBISK_GL_NOTE(Op::BindFramebuffer, {target, framebuffer});
}
inline void BindRenderbuffer(GLenum target, GLuint renderbuffer) {
  glBindRenderbuffer(target, renderbuffer);
  ORBISK_GL_NOTE(Op::BindRenderbuffer, {target, renderbuffer});
}
// The recorder needs both numbers: the target decides whether the binding is followed, and the
// name which texture is copied into the frame.
inline void BindTexture(GLenum target, GLuint texture) {
  glBindTexture(target, texture);
  ORBISK_GL_NOTE(Op::BindTexture, {target, texture});
}
inline void BindVertexArray(GLuint array) {
  glBindVertexArray(array);
  ORBISK_GL_NOTE(Op::BindVertexArray, {array});
}
inline void BlendFunc(GLenum source, GLenum destination) {
  glBlendFunc(source, destination);
  ORBISK_GL_NOTE(Op::BlendFunc, {source, destination});
}
inline void BufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
  glBufferData(target, size, data, usage);
  // The fourth number tells storage without contents (null data, 0) from storage with data (1).
  // With null data no bytes are handed over, since there are none to read, but the size is still
  // among the numbers for the replay to allocate.
  ORBISK_GL_NOTE(Op::BufferData, {target, size, usage, data ? 1 : 0}, data, data ? static_cast<size_t>(size) : 0);
}
inline void BufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
  glBufferSubData(target, offset, size, data);
  // Here `data` is read for `size` bytes, so it must not be null while a recorder watches.
  ORBISK_GL_NOTE(Op::BufferSubData, {target, offset, size}, data, static_cast<size_t>(size));
}
inline void Clear(GLbitfield mask) {
  glClear(mask);
  ORBISK_GL_NOTE(Op::Clear, {mask});
}
inline void ClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  glClearColor(r, g, b, a);
  ORBISK_GL_NOTE(Op::ClearColor, {}, nullptr, 0, {r, g, b, a});
}
inline void ClearStencil(GLint value) {
  glClearStencil(value);
  ORBISK_GL_NOTE(Op::ClearStencil, {value});
}
// A sync goes to the recorder as its address, which names it while it lives.
inline GLenum ClientWaitSync(GLsync sync, GLbitfield flags, GLuint64 timeout) {
  const GLenum result = glClientWaitSync(sync, flags, timeout);
  // The casts are needed because a braced list refuses a narrowing conversion from an unsigned
  // 64-bit value. A timeout above the signed range turns negative here and comes out the same when
  // the replay casts it back.
  ORBISK_GL_NOTE(Op::ClientWaitSync,
                 {static_cast<int64_t>(reinterpret_cast<uintptr_t>(sync)), flags, static_cast<int64_t>(timeout)});
  return result;
}
inline void ColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
  glColorMask(r, g, b, a);
  ORBISK_GL_NOTE(Op::ColorMask, {r, g, b, a});
}
inline void CompileShader(GLuint shader) {
  glCompileShader(shader);
  ORBISK_GL_NOTE(Op::CompileShader, {shader});
}
inline GLuint CreateProgram() {
  const GLuint program = glCreateProgram();
  // The name is the GL's answer, so it can only be noted after the call; the replay files its own
  // program under it.
  ORBISK_GL_NOTE(Op::CreateProgram, {program});
  return program;
}
inline GLuint CreateShader(GLenum kind) {
  const GLuint shader = glCreateShader(kind);
  // The kind comes first and the new name second, unlike CreateProgram, where the name is the
  // first number.
  ORBISK_GL_NOTE(Op::CreateShader, {kind, shader});
  return shader;
}
inline void DeleteBuffers(GLsizei n, const GLuint* ids) {
  // Noted before the delete: while recording, the recorder may have to read the object's contents,
  // and afterwards there would be nothing left to read. The same holds for the other wrappers that
  // call NoteDelete.
  if (gWatcher) [[unlikely]]
    NoteDelete(Op::DeleteBuffers, n, ids);
  glDeleteBuffers(n, ids);
}
inline void DeleteFramebuffers(GLsizei n, const GLuint* ids) {
  if (gWatcher) [[unlikely]]
    NoteDelete(Op::DeleteFramebuffers, n, ids);
  glDeleteFramebuffers(n, ids);
}
inline void DeleteProgram(GLuint program) {
  if (gWatcher) [[unlikely]]
    NoteDelete(Op::DeleteProgram, 1, &program);
  // A single name goes the same way as a list of one, so the recorder finds it among the bytes and
  // not among the numbers.
  glDeleteProgram(program);
}
inline void DeleteRenderbuffers(GLsizei n, const GLuint* ids) {
  if (gWatcher) [[unlikely]]
    NoteDelete(Op::DeleteRenderbuffers, n, ids);
  glDeleteRenderbuffers(n, ids);
}
inline void DeleteShader(GLuint shader) {
  glDeleteShader(shader);
  // Noted afterwards and as a number: the recorder copies nothing from a shader at its delete, it
  // only checks that the frame made it.
  ORBISK_GL_NOTE(Op::DeleteShader, {shader});
}
inline void DeleteSync(GLsync sync) {
  glDeleteSync(sync);
  // Only the address is used, as a key; the sync behind it is already deleted and must not be
  // touched.
  ORBISK_GL_NOTE(Op::DeleteSync, {static_cast<int64_t>(reinterpret_cast<uintptr_t>(sync))});
}
inline void DeleteTextures(GLsizei n, const GLuint* ids) {
  if (gWatcher) [[unlikely]]
    NoteDelete(Op::DeleteTextures, n, ids);
  glDeleteTextures(n, ids);
}
inline void DeleteVertexArrays(GLsizei n, const GLuint* ids) {
  if (gWatcher) [[unlikely]]
    NoteDelete(Op::DeleteVertexArrays, n, ids);
  glDeleteVertexArrays(n, ids);
}
inline void Disable(GLenum capability) {
  glDisable(capability);
  ORBISK_GL_NOTE(Op::Disable, {capability});
}
inline void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset) {
  glDrawElements(mode, count, type, offset);
  // With an element buffer bound, the pointer is a byte offset into that buffer, so it is kept as
  // a whole number and no memory is read through it.
  ORBISK_GL_NOTE(Op::DrawElements, {mode, count, type, static_cast<int64_t>(reinterpret_cast<uintptr_t>(offset))});
}
inline void Enable(GLenum capability) {
  glEnable(capability);
  ORBISK_GL_NOTE(Op::Enable, {capability});
}
inline void EnableVertexAttribArray(GLuint index) {
  glEnableVertexAttribArray(index);
  ORBISK_GL_NOTE(Op::EnableVertexAttribArray, {index});
}
inline GLsync FenceSync(GLenum condition, GLbitfield flags) {
  GLsync sync = glFenceSync(condition, flags);
  // The address comes first, then the two arguments; the replay looks its own sync up by that
  // address.
  ORBISK_GL_NOTE(Op::FenceSync, {static_cast<int64_t>(reinterpret_cast<uintptr_t>(sync)), condition, flags});
  return sync;
}
inline void FramebufferRenderbuffer(GLenum target, GLenum attachment, GLenum kind, GLuint renderbuffer) {
  glFramebufferRenderbuffer(target, attachment, kind, renderbuffer);
  ORBISK_GL_NOTE(Op::FramebufferRenderbuffer, {target, attachment, kind, renderbuffer});
}
inline void FramebufferTexture2D(GLenum target, GLenum attachment, GLenum kind, GLuint texture, GLint level) {
  glFramebufferTexture2D(target, attachment, kind, texture, level);
  ORBISK_GL_NOTE(Op::FramebufferTexture2D, {target, attachment, kind, texture, level});
}
inline void GenBuffers(GLsizei n, GLuint* ids) {
  glGenBuffers(n, ids);
  // The count is the number and the new names are the bytes: two buffers make 8 bytes. The
  // recorder reads the bytes back as GLuint, in this and the other Gen wrappers.
  ORBISK_GL_NOTE(Op::GenBuffers, {n}, ids, sizeof(GLuint) * static_cast<size_t>(n));
}
inline void GenFramebuffers(GLsizei n, GLuint* ids) {
  glGenFramebuffers(n, ids);
  ORBISK_GL_NOTE(Op::GenFramebuffers, {n}, ids, sizeof(GLuint) * static_cast<size_t>(n));
}
inline void GenRenderbuffers(GLsizei n, GLuint* ids) {
  glGenRenderbuffers(n, ids);
  ORBISK_GL_NOTE(Op::GenRenderbuffers, {n}, ids, sizeof(GLuint) * static_cast<size_t>(n));
}
inline void GenTextures(GLsizei n, GLuint* ids) {
  glGenTextures(n, ids);
  ORBISK_GL_NOTE(Op::GenTextures, {n}, ids, sizeof(GLuint) * static_cast<size_t>(n));
}
inline void GenVertexArrays(GLsizei n, GLuint* ids) {
  glGenVertexArrays(n, ids);
  ORBISK_GL_NOTE(Op::GenVertexArrays, {n}, ids, sizeof(GLuint) * static_cast<size_t>(n));
}
inline GLenum GetError() {
  const GLenum error = glGetError();
  // The answer is not noted, since the replay asks the GL for its own.
  ORBISK_GL_NOTE(Op::GetError, {});
  return error;
}
inline GLint GetUniformLocation(GLuint program, const GLchar* name) {
  const GLint location = glGetUniformLocation(program, name);
  // The location the GL gave is noted with the name, even when it is -1. Later uniform calls carry
  // only the number, and the replay needs the pair to find its own location. The terminating nul
  // is not among the bytes.
  ORBISK_GL_NOTE(Op::GetUniformLocation, {program, location}, name, std::strlen(name));
  return location;
}
inline void LinkProgram(GLuint program) {
  glLinkProgram(program);
  ORBISK_GL_NOTE(Op::LinkProgram, {program});
}
inline void PixelStorei(GLenum name, GLint value) {
  glPixelStorei(name, value);
  ORBISK_GL_NOTE(Op::PixelStorei, {name, value});
}
inline void RenderbufferStorage(GLenum target, GLenum format, GLsizei width, GLsizei height) {
  glRenderbufferStorage(target, format, width, height);
  ORBISK_GL_NOTE(Op::RenderbufferStorage, {target, format, width, height});
}
// One source string, ended by its nul.
inline void ShaderSource(GLuint shader, const GLchar* source) {
  // A null array of lengths makes the GL read up to the nul, which is also how far the note's
  // strlen reads.
  glShaderSource(shader, 1, &source, nullptr);
  ORBISK_GL_NOTE(Op::ShaderSource, {shader}, source, std::strlen(source));
}
inline void StencilFunc(GLenum func, GLint reference, GLuint mask) {
  glStencilFunc(func, reference, mask);
  ORBISK_GL_NOTE(Op::StencilFunc, {func, reference, mask});
}
inline void StencilMask(GLuint mask) {
  glStencilMask(mask);
  ORBISK_GL_NOTE(Op::StencilMask, {mask});
}
inline void StencilOp(GLenum fail, GLenum depthFail, GLenum pass) {
  glStencilOp(fail, depthFail, pass);
  ORBISK_GL_NOTE(Op::StencilOp, {fail, depthFail, pass});
}
// The pixels, when given, are tightly packed RGBA bytes (the only kind the renderer uploads).
inline void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                       GLenum format, GLenum type, const void* pixels) {
  glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
  // The byte count assumes 4 bytes a pixel and no padding between rows: 256 by 128 pixels are
  // 131072 bytes. With null pixels the GL reserves storage without contents, and no bytes are
  // noted.
  ORBISK_GL_NOTE(Op::TexImage2D, {target, level, internalFormat, width, height, border, format, type}, pixels,
                 pixels ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 0);
}
inline void TexParameteri(GLenum target, GLenum name, GLint value) {
  glTexParameteri(target, name, value);
  ORBISK_GL_NOTE(Op::TexParameteri, {target, name, value});
}
inline void TexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                          GLenum type, const void* pixels) {
  glTexSubImage2D(target, level, x, y, width, height, format, type, pixels);
  // The size is that of the part written, not of the whole texture: 10 by 4 pixels are 160 bytes.
  // Unlike TexImage2D there is no test for null pixels, so they must be given while a recorder
  // watches.
  ORBISK_GL_NOTE(Op::TexSubImage2D, {target, level, x, y, width, height, format, type}, pixels,
                 static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}
inline void Uniform1i(GLint location, GLint value) {
  glUniform1i(location, value);
  ORBISK_GL_NOTE(Op::Uniform1i, {location, value});
}
inline void Uniform1iv(GLint location, GLsizei count, const GLint* values) {
  glUniform1iv(location, count, values);
  // One GLint per element: an array of 8 sampler units is 32 bytes.
  ORBISK_GL_NOTE(Op::Uniform1iv, {location, count}, values, sizeof(GLint) * static_cast<size_t>(count));
}
inline void UniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values) {
  glUniformMatrix4fv(location, count, transpose, values);
  // Sixteen floats a matrix, so one matrix is 64 bytes. The values are copied, because the caller
  // may change them before the frame is replayed.
  ORBISK_GL_NOTE(Op::UniformMatrix4fv, {location, count, transpose}, values,
                 sizeof(GLfloat) * 16 * static_cast<size_t>(count));
}
inline void UseProgram(GLuint program) {
  glUseProgram(program);
  ORBISK_GL_NOTE(Op::UseProgram, {program});
}
inline void VertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                const void* offset) {
  glVertexAttribPointer(index, size, type, normalized, stride, offset);
  // The offset counts from the start of the buffer bound to GL_ARRAY_BUFFER at this moment, so the
  // note means something only after the BindBuffer recorded before it.
  ORBISK_GL_NOTE(Op::VertexAttribPointer,
                 {index, size, type, normalized, stride, static_cast<int64_t>(reinterpret_cast<uintptr_t>(offset))});
}
inline void Viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  glViewport(x, y, width, height);
  ORBISK_GL_NOTE(Op::Viewport, {x, y, width, height});
}
// The window's frame handed to the display.
inline void Presented() { ORBISK_GL_NOTE(Op::Present, {}); }

#undef ORBISK_GL_NOTE

}  // namespace gl
}  // namespace orbisk::engine
