#include "engine/render/sprite_shader.h"

#include <numeric>
#include <string>
#include <vector>

#include "core/errors.h"
#include "engine/render/gl_calls.h"

namespace orbisk::engine {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
uniform mat4 u_viewProjection;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_clip;
layout(location = 4) in vec4 a_effects;
out vec2 v_uv;
flat out vec4 v_color;
flat out vec4 v_clip;
flat out vec4 v_effects;
void main() {
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
  v_uv = a_uv;
  v_color = a_color;
  v_clip = a_clip;
  v_effects = a_effects;
}
)";

// Colours are premultiplied throughout; an additive draw zeroes its alpha, so one blend function serves both modes.
// A quad's colour, clip, effects and unit are the same at its four corners, so they are taken flat from one: a
// renderer that draws on the processors then neither sets up their slopes for each triangle nor interpolates them
// for each pixel. The unit rides in the effects' last place.
// A batch samples up to `units` textures, the unit of each quad carried in its vertices: the shader is made for a
// number of units, since an index into samplers must be a constant, and a batch uses the one made for as many
// textures as it holds, so that a renderer that runs every branch (a software one does) pays only for those. The
// textures are not mipmapped, so sampling at level 0 is what an implicit level would give.
std::string FragmentShader(int units) {
  std::string source = R"(#version 300 es
precision highp float;
uniform sampler2D u_textures[)" +
                       std::to_string(units) + R"(];
uniform bool u_maskPass;
in vec2 v_uv;
flat in vec4 v_color;
flat in vec4 v_clip;
flat in vec4 v_effects;
out vec4 o_color;
vec4 Sample() {
  int unit = int(v_effects.w * 255.0 + 0.5);
)";
  for (int unit = 0; unit < units - 1; ++unit) {
    source += "  if (unit == " + std::to_string(unit) + ") return textureLod(u_textures[" + std::to_string(unit) +
              "], v_uv, 0.0);\n";
  }
  source += "  return textureLod(u_textures[" + std::to_string(units - 1) + "], v_uv, 0.0);\n}\n";
  source += R"(void main() {
  if (gl_FragCoord.x < v_clip.x || gl_FragCoord.y < v_clip.y || gl_FragCoord.x >= v_clip.z ||
      gl_FragCoord.y >= v_clip.w) discard;
  vec4 c = Sample() * v_color;
  c.rgb = mix(c.rgb, vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), v_effects.x);
  c.rgb = mix(c.rgb, vec3(c.a), v_effects.y);
  if (u_maskPass && c.a < 0.5) discard;
  c.a *= 1.0 - v_effects.z;
  o_color = c;
}
)";
  return source;
}

uint32_t Compile(GLenum kind, const char* source) {
  GLuint shader = gl::CreateShader(kind);
  gl::ShaderSource(shader, source);
  gl::CompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log(1024, '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    gl::DeleteShader(shader);
    throw InvalidOperationError("The sprite shader does not compile: " + std::string(log.c_str()));
  }
  return shader;
}

}  // namespace

SpriteShader LinkSpriteShader(int units) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, FragmentShader(units).c_str());
  } catch (...) {
    gl::DeleteShader(vertex);
    throw;
  }
  SpriteShader program{.id = gl::CreateProgram(), .units = units};
  gl::AttachShader(program.id, vertex);
  gl::AttachShader(program.id, fragment);
  gl::LinkProgram(program.id);
  gl::DeleteShader(vertex);
  gl::DeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(program.id, GL_LINK_STATUS, &linked);
  if (!linked) {
    gl::DeleteProgram(program.id);
    throw InvalidOperationError("The sprite shader does not link");
  }
  program.viewProjectionAt = gl::GetUniformLocation(program.id, "u_viewProjection");
  program.maskPassAt = gl::GetUniformLocation(program.id, "u_maskPass");
  std::vector<GLint> samplers(static_cast<size_t>(units));
  std::iota(samplers.begin(), samplers.end(), 0);
  gl::UseProgram(program.id);
  gl::Uniform1iv(gl::GetUniformLocation(program.id, "u_textures"), units, samplers.data());
  gl::UseProgram(0);
  return program;
}

}  // namespace orbisk::engine
