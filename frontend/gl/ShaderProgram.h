#pragma once
#include <string>
#include <unordered_map>

#include "frontend/gl/Gl.h"

namespace frontend {

// A linked vertex + fragment program with its uniform locations cached.
class ShaderProgram {
 public:
  // Throws std::runtime_error with the driver's log when compiling or linking fails.
  ShaderProgram(const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name);
  void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
  void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
  void Set(const char* name, float x, float y) { glUniform2f(Uniform(name), x, y); }
  void Set(const char* name, float x, float y, float z) { glUniform3f(Uniform(name), x, y, z); }
  void Set(const char* name, float x, float y, float z, float w) { glUniform4f(Uniform(name), x, y, z, w); }
  void SetMatrix(const char* name, const float* columnMajor4x4) {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, columnMajor4x4);
  }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace frontend
