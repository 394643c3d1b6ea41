/*
 * Makes an offscreen framebuffer from a colour texture and a depth-stencil renderbuffer, and
 * copies drawn pixels back into an Image. Construction and reading bind the framebuffer for their
 * own work, then put back the binding they found, so the caller's target stays current.
 */
#include "engine/render/render_target.h"

#include "core/errors.h"
#include "engine/render/gl_calls.h"

namespace orbisk::engine {

RenderTarget::RenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) throw ArgumentError("A render target needs a positive size");
  _texture = Texture::Blank(width, height);
  // GL drawing puts the bottom row first, so the batcher flips v for this texture: 0.25 is sampled
  // at 0.75.
  _texture->_flippedRows = true;
  GLuint framebuffer = 0, stencil = 0;
  gl::GenFramebuffers(1, &framebuffer);
  gl::GenRenderbuffers(1, &stencil);
  _framebuffer = framebuffer;
  _stencil = stencil;
  gl::BindRenderbuffer(GL_RENDERBUFFER, stencil);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->Id(), 0);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  gl::ClearColor(0, 0, 0, 0);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // The destructor does not run when a constructor throws, so both GL names are freed here.
    gl::DeleteFramebuffers(1, &framebuffer);
    gl::DeleteRenderbuffers(1, &stencil);
    throw InvalidOperationError("The GPU refused a render target of " + std::to_string(width) + "x" +
                                std::to_string(height));
  }
}

RenderTarget::~RenderTarget() {
  GLuint framebuffer = _framebuffer, stencil = _stencil;
  // The texture is shared and lives on while anyone else holds it.
  gl::DeleteFramebuffers(1, &framebuffer);
  gl::DeleteRenderbuffers(1, &stencil);
}

Image RenderTarget::Read() const {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  Image image = ReadPixels(Width(), Height());
  gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return image;
}

Sprite RenderTarget::AsSprite() const { return Sprite::Of(_texture); }

Image ReadPixels(int width, int height) {
  Image image(width, height);
  // RGBA rows are multiples of 4 bytes (3 pixels take 12), so this alignment adds no padding and
  // the rows fit the image exactly.
  gl::PixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
  image.FlipRows();
  return image;
}

}  // namespace orbisk::engine
