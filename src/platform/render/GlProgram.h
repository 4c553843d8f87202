// A linked GLSL program with its uniform locations looked up once by name.
#pragma once
#include <map>
#include <string>

#include "platform/core/Result.h"

namespace ra {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; the error carries the compiler's log and the program's name.
  Result<void> build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  unsigned id() const { return id_; }
  /// Location of a uniform (-1 when the compiler dropped it; setting -1 is a no-op in GL).
  int uniform(const char* name);

 private:
  unsigned id_ = 0;
  std::map<std::string, int, std::less<>> uniforms_;
};

}  // namespace ra
