/*
 * Builds a GL program from two shader sources and hands out its uniform locations. build compiles
 * both stages, links them and returns the GL log on failure; uniform needs a program that build
 * has linked. The destructor deletes the program, so it too needs the GL context current.
 */
#include "platform/render/GlProgram.h"

#include "platform/render/Gl.h"

namespace ra {

namespace {

Result<unsigned> compile(const std::string& name, GLenum stage, const char* source) {
  GLuint s = glCreateShader(stage);
  // The preamble goes first because GLSL wants #version ahead of all other code.
  const char* parts[] = {gl::kShaderPreamble, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    return makeError("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " +
                     log);
  }
  return unsigned(s);
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

Result<void> GlProgram::build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  auto vs = compile(name, GL_VERTEX_SHADER, vertexSource);
  if (!vs) return vs.error();
  auto fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!fs) {
    glDeleteShader(*vs);
    return fs.error();
  }
  id_ = glCreateProgram();
  glAttachShader(id_, *vs);
  glAttachShader(id_, *fs);
  glLinkProgram(id_);
  // Attached shaders are only flagged here; GL frees them with the program.
  glDeleteShader(*vs);
  glDeleteShader(*fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  // id_ keeps the failed program, which the destructor deletes.
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    return makeError("shader " + name + " (link): " + log);
  }
  return {};
}

int GlProgram::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // A -1 is cached too, so a dropped uniform is looked up only once.
  int loc = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace ra
