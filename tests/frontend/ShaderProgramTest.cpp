/*
 * Compiles a good and a broken shader pair and checks that the failure arrives as a
 * std::runtime_error. The offscreen context has to come first and outlive the programs, since GL
 * calls need a current context.
 */
#include "frontend/gl/ShaderProgram.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "frontend/EglOffscreenContext.h"

namespace {

TEST(ShaderProgramTest, ABrokenShaderThrowsWithTheDriversLog) {
  std::string error;
  auto context = frontend::EglOffscreenContext::Create(16, 16, error);
  if (!context) GTEST_SKIP() << error;
  const char* vertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
  const char* fragment = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
  EXPECT_NO_THROW(frontend::ShaderProgram(vertex, fragment));
  try {
    frontend::ShaderProgram broken(vertex, "#version 330 core\nvoid main() { undefined_call(); }\n");
    ADD_FAILURE() << "compiled a broken shader";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("shader compile failed"), std::string::npos) << e.what();
    // The log's wording depends on the driver, so only its presence is checked: the message must
    // be longer than the bare prefix.
    EXPECT_GT(std::string(e.what()).size(), std::string("shader compile failed: ").size());
  }
}

}  // namespace
