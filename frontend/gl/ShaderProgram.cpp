/*
 * Builds a GL program from two sources and caches its uniform locations by name. It needs a
 * current GL context throughout, and Use must come before Set or SetMatrix, which write to the
 * program in use.
 */
#include "frontend/gl/ShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace frontend {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed character, so an empty log still gives a terminated string.
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log is read first, as it goes away with the shader.
    std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("shader compile failed: " + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The destructor does not run when a constructor throws, so what was created is deleted by
    // hand.
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // GL keeps attached shaders until the program itself is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(program_, true);
    glDeleteProgram(program_);
    throw std::runtime_error("shader link failed: " + log);
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

GLint ShaderProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint at = glGetUniformLocation(program_, name);
  // A name the program lacks gives -1, which is cached too and which glUniform calls ignore. That
  // lets MeshProgram set uTexture on its plain variant.
  uniforms_.emplace(name, at);
  return at;
}

}  // namespace frontend
