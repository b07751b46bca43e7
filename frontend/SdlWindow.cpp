/*
 * Opens an SDL window with a GL context and reports its size in pixels. Create fills the object
 * step by step, and the destructor undoes only the steps that were reached, so an early return
 * cleans up by itself. Sizes are asked of SDL on each call and so follow a resize.
 */
#include "frontend/SdlWindow.h"

#include <SDL.h>

namespace frontend {

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int width, int height, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when the window and context are made, so they are set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn into our own target, then copied
  // From here the object answers for the SDL_InitSubSystem call above, which its destructor
  // balances.
  std::unique_ptr<SdlWindow> made(new SdlWindow());
  made->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!made->window_) {
    error = std::string("window: ") + SDL_GetError();
    return nullptr;  // the destructor releases the video system
  }
  made->context_ = SDL_GL_CreateContext(made->window_);
  if (!made->context_) {
    error = std::string("GL 3.3 core context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  // Applies to the current context, so it has to follow SDL_GL_CreateContext.
  SDL_GL_SetSwapInterval(1);
  return made;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int SdlWindow::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

float SdlWindow::pixelScale() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // 1080 pixels over 540 points gives 2; a zero width gives 1 instead of a division by zero.
  return ww > 0 ? static_cast<float>(width()) / static_cast<float>(ww) : 1.0f;
}

unsigned SdlWindow::windowId() const { return SDL_GetWindowID(window_); }

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace frontend
