#pragma once

#include <string>

#include "platform/render/GlHandle.h"

namespace tv {

// A linked vertex and fragment shader pair.
class ShaderProgram {
 public:
  // Throws std::runtime_error with the compiler's log, naming the program.
  ShaderProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);

  GLuint id() const { return program_.get(); }
  // -1 when the program has no such uniform (the compiler may drop unused ones).
  GLint uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }

 private:
  GlProgram program_;
};

}  // namespace tv
