/*
 * Fills the device's table of OpenGL entry points by asking SDL for each one by name. An OpenGL
 * context must be current first, because SDL looks the names up for that context. The pointers may
 * be called only after Load has returned an empty string; until then some may still be null.
 */
#include "engine/render/GlFunctions.h"

#include <SDL.h>

namespace engine {

namespace {

// Function is deduced from the member passed in, so the untyped address SDL returns is cast to
// exactly the signature that member is declared with, and no cast has to be written per entry.
template <typename Function>
void Find(Function& function, const char* name, std::string& missing) {
  function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
  // Only the first failure is kept: with glGenBuffers and glCreateShader both absent, the result
  // is "glGenBuffers", the one asked for earlier.
  if (function == nullptr && missing.empty()) missing = name;
}

}  // namespace

// A missing function does not stop the search, so the later members are still assigned and just
// the absent ones end up null.
std::string GlFunctions::Load() {
  std::string missing;
  Find(GetString, "glGetString", missing);
  Find(GetIntegerv, "glGetIntegerv", missing);
  Find(GetError, "glGetError", missing);
  Find(Viewport, "glViewport", missing);
  Find(ClearColor, "glClearColor", missing);
  Find(Clear, "glClear", missing);
  Find(Enable, "glEnable", missing);
  Find(Disable, "glDisable", missing);
  Find(BlendFuncSeparate, "glBlendFuncSeparate", missing);
  Find(GenTextures, "glGenTextures", missing);
  Find(DeleteTextures, "glDeleteTextures", missing);
  Find(BindTexture, "glBindTexture", missing);
  Find(TexParameteri, "glTexParameteri", missing);
  Find(TexImage2D, "glTexImage2D", missing);
  Find(TexSubImage2D, "glTexSubImage2D", missing);
  Find(PixelStorei, "glPixelStorei", missing);
  Find(ReadPixels, "glReadPixels", missing);
  Find(DrawElements, "glDrawElements", missing);
  Find(GenBuffers, "glGenBuffers", missing);
  Find(DeleteBuffers, "glDeleteBuffers", missing);
  Find(BindBuffer, "glBindBuffer", missing);
  Find(BufferData, "glBufferData", missing);
  Find(CreateShader, "glCreateShader", missing);
  Find(ShaderSource, "glShaderSource", missing);
  Find(CompileShader, "glCompileShader", missing);
  Find(GetShaderiv, "glGetShaderiv", missing);
  Find(GetShaderInfoLog, "glGetShaderInfoLog", missing);
  Find(DeleteShader, "glDeleteShader", missing);
  Find(CreateProgram, "glCreateProgram", missing);
  Find(AttachShader, "glAttachShader", missing);
  Find(BindAttribLocation, "glBindAttribLocation", missing);
  Find(LinkProgram, "glLinkProgram", missing);
  Find(GetProgramiv, "glGetProgramiv", missing);
  Find(GetProgramInfoLog, "glGetProgramInfoLog", missing);
  Find(UseProgram, "glUseProgram", missing);
  Find(DeleteProgram, "glDeleteProgram", missing);
  Find(GetUniformLocation, "glGetUniformLocation", missing);
  Find(Uniform1i, "glUniform1i", missing);
  Find(Uniform2f, "glUniform2f", missing);
  Find(EnableVertexAttribArray, "glEnableVertexAttribArray", missing);
  Find(VertexAttribPointer, "glVertexAttribPointer", missing);
  return missing;
}

}  // namespace engine
