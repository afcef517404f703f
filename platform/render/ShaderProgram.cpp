/*
 * Compiles a vertex and a fragment shader and links them into one GL program, turning a failure at
 * either stage into a std::runtime_error that carries the driver's log. The constructor does all
 * the work, so a ShaderProgram that exists is linked. It needs a current GL context.
 */
#include "platform/render/ShaderProgram.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tv {

namespace {

std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The length GL reports includes the closing zero and is 0 when there is no log; one zeroed byte
  // then makes the text an empty string.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text.data();
}

GlShader compile(GLenum kind, const char* source, const std::string& name) {
  GlShader shader(glCreateShader(kind));
  glShaderSource(shader.get(), 1, &source, nullptr);
  glCompileShader(shader.get());
  GLint ok = GL_FALSE;
  glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
  if (!ok)
    throw std::runtime_error(
        "the " + std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of '" +
        name + "' does not compile: " + shaderLog(shader.get()));
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource,
                             const std::string& name) {
  const GlShader vs = compile(GL_VERTEX_SHADER, vertexSource, name);
  const GlShader fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  program_.reset(glCreateProgram());
  glAttachShader(program_.get(), vs.get());
  glAttachShader(program_.get(), fs.get());
  glLinkProgram(program_.get());
  GLint ok = GL_FALSE;
  glGetProgramiv(program_.get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_.get(), GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program_.get(), static_cast<GLsizei>(text.size()), nullptr, text.data());
    throw std::runtime_error("the shaders of '" + name + "' do not link: " + text.data());
  }
  // GL keeps a deleted shader alive while it is attached to a program; detaching lets it go with
  // its handle.
  glDetachShader(program_.get(), vs.get());
  glDetachShader(program_.get(), fs.get());
}

}  // namespace tv
