#pragma once

#include <utility>

#include <GLES3/gl3.h>

namespace tv {

// True while some GL context is current on this thread.
bool glContextCurrent();

// Owns one GL object name. It is deleted only while a context is current: once the window
// (and with it the context) has gone, its objects went too and there is nothing to free.
template <void (*Delete)(GLuint)>
class GlHandle {
 public:
  GlHandle() = default;
  explicit GlHandle(GLuint id) : id_(id) {}
  ~GlHandle() { reset(); }
  GlHandle(GlHandle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  GlHandle& operator=(GlHandle&& o) noexcept {
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;

  GLuint get() const { return id_; }
  void reset(GLuint id = 0) {
    if (id_ && glContextCurrent()) Delete(id_);
    id_ = id;
  }

 private:
  GLuint id_ = 0;
};

namespace gl {
inline void deleteBuffer(GLuint id) {
  glDeleteBuffers(1, &id);
}
inline void deleteVertexArray(GLuint id) {
  glDeleteVertexArrays(1, &id);
}
inline void deleteTexture(GLuint id) {
  glDeleteTextures(1, &id);
}
inline void deleteProgram(GLuint id) {
  glDeleteProgram(id);
}
inline void deleteShader(GLuint id) {
  glDeleteShader(id);
}
}  // namespace gl

using GlBuffer = GlHandle<&gl::deleteBuffer>;
using GlVertexArray = GlHandle<&gl::deleteVertexArray>;
using GlTexture = GlHandle<&gl::deleteTexture>;
using GlProgram = GlHandle<&gl::deleteProgram>;
using GlShader = GlHandle<&gl::deleteShader>;

}  // namespace tv
