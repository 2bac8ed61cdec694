/*
 * Gives surfaces back to SDL through a deleter object.
 */
#include "engine/render/Surface.h"

#include <SDL.h>

namespace engine {

// Drops one reference; SDL frees the surface at the last, and ignores null.
void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

}  // namespace engine
