/*
 * Draws textured and plain rectangles with OpenGL, gathering successive ones that share a texture
 * into one draw call. Each is placed as four corners and copied into a batch, which Flush sends
 * when the texture changes, when the batch is full, and before the frame is cleared, read or shown
 * or a picture is uploaded. Small pictures share atlas pages, others get their own texture; a slot
 * holds what turns source pixels into texture coordinates. BeginFrame must have read the frame's
 * size before anything is placed, because rectangles outside it are dropped.
 */
#include "engine/render/GlDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Quad.h"
#include "engine/render/Surface.h"

namespace engine {

namespace {

// A batch holds at most this many rectangles, so 16-bit indices reach every vertex.
constexpr std::size_t MAXIMUM_QUADS = 16384;

// Maps frame pixels to clip space, where y points up. BeginFrame sets the scale to (2 / width, -2
// / height), so pixel (0, 0) goes to (-1, 1) and the frame's far corner to (1, -1).
constexpr const char* VERTEX_SHADER = R"(#version 120
uniform vec2 pixelsToClip;
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
varying vec2 pictureUv;
varying vec4 tint;
void main() {
  pictureUv = uv;
  tint = color;
  gl_Position = vec4(position * pixelsToClip + vec2(-1.0, 1.0), 0.0, 1.0);
}
)";

constexpr const char* FRAGMENT_SHADER = R"(#version 120
uniform sampler2D picture;
varying vec2 pictureUv;
varying vec4 tint;
void main() {
  gl_FragColor = texture2D(picture, pictureUv) * tint;
}
)";

// These numbers are tied to the shader's attribute names in SetUp and used again to describe the
// vertex layout, so both sides agree without asking the program.
enum Attribute : GLuint { POSITION, UV, COLOR };

// Red takes the lowest byte, so bytes 1, 2, 3, 4 for red, green, blue, alpha pack to 0x04030201.
// On a little-endian machine they lie in memory in the order the colour attribute reads them.
std::uint32_t PackColor(Color color) {
  return static_cast<std::uint32_t>(Color::ToByte(color.r)) | static_cast<std::uint32_t>(Color::ToByte(color.g)) << 8 |
         static_cast<std::uint32_t>(Color::ToByte(color.b)) << 16 | static_cast<std::uint32_t>(Color::ToByte(color.a)) << 24;
}

// Inline, unlike std::round: it runs for every shape drawn. Pixels are well within
// an int's range.
float RoundToPixel(float value) { return static_cast<float>(static_cast<int>(value + (value < 0.0f ? -0.5f : 0.5f))); }

// A map that is 1:1 and axis-aligned up to rounding is moved onto whole pixels, so
// each texel lands on one pixel's centre.
Affine2 OnWholePixels(const Affine2& map) {
  if (!IsWholePixelCopy(map)) return map;
  // The signs are kept so that a mirrored picture stays mirrored. A shift of (10.4, -2.6) becomes
  // (10, -3).
  return {map.a < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f, map.d < 0.0f ? -1.0f : 1.0f, RoundToPixel(map.tx), RoundToPixel(map.ty)};
}

// Empty means the shader compiled. A longer compiler message is cut to fit the buffer.
std::string CompileError(const GlFunctions& gl, GLuint shader) {
  GLint compiled = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return {};
  char message[512] = {};
  gl.GetShaderInfoLog(shader, sizeof message, nullptr, message);
  return std::string("shader: ") + message;
}

}  // namespace

// Creating the context also makes it current on this thread, which the OpenGL calls in SetUp rely
// on. Null means the caller has to draw some other way.
std::unique_ptr<GlDevice> GlDevice::Create(SDL_Window* window) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    log::Warning(std::string("No OpenGL context: ") + SDL_GetError());
    return nullptr;
  }
  // The device owns the context from here on, so returning early on a problem deletes it too.
  std::unique_ptr<GlDevice> device(new GlDevice(window, context));
  const std::string problem = device->SetUp();
  if (!problem.empty()) {
    log::Warning("OpenGL cannot draw here: " + problem);
    return nullptr;
  }
  const auto text = [&device](GLenum name) {
    const auto* value = reinterpret_cast<const char*>(device->_gl.GetString(name));
    return std::string(value != nullptr ? value : "unknown");
  };
  log::Info("Drawing with OpenGL " + text(GL_VERSION) + " (" + text(GL_RENDERER) + ")");
  const bool vsync = SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE) == SDL_TRUE;
  // Without vsync drawing still works, so a refusal is only logged, and only when vsync was
  // wanted.
  if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) log::Info(std::string("No vsync: ") + SDL_GetError());
  return device;
}

// Returns why OpenGL cannot be used, or empty. What was made before a failure is left for the
// destructor.
std::string GlDevice::SetUp() {
  if (std::string missing = _gl.Load(); !missing.empty()) return "no " + missing;
  // Tells the destructor that the functions it deletes with can be called.
  _functionsFound = true;
  const char* version = reinterpret_cast<const char*>(_gl.GetString(GL_VERSION));
  // The version text starts with the major number, so "2.1" reads as 2. Text that starts with a
  // word, as OpenGL ES reports it, reads as 0 and is refused.
  if (version == nullptr || std::atoi(version) < 2) return std::string("version ") + (version != nullptr ? version : "unknown");

  const GLuint vertexShader = _gl.CreateShader(GL_VERTEX_SHADER);
  const GLuint fragmentShader = _gl.CreateShader(GL_FRAGMENT_SHADER);
  _gl.ShaderSource(vertexShader, 1, &VERTEX_SHADER, nullptr);
  _gl.ShaderSource(fragmentShader, 1, &FRAGMENT_SHADER, nullptr);
  _gl.CompileShader(vertexShader);
  _gl.CompileShader(fragmentShader);
  std::string problem = CompileError(_gl, vertexShader);
  if (problem.empty()) problem = CompileError(_gl, fragmentShader);
  _program = _gl.CreateProgram();
  _gl.AttachShader(_program, vertexShader);
  _gl.AttachShader(_program, fragmentShader);
  // Locations take effect at the next link, so they have to be bound before LinkProgram.
  _gl.BindAttribLocation(_program, POSITION, "position");
  _gl.BindAttribLocation(_program, UV, "uv");
  _gl.BindAttribLocation(_program, COLOR, "color");
  if (problem.empty()) _gl.LinkProgram(_program);
  // The program keeps attached shaders alive; they go when it does. Deleting them here also covers
  // the path where compiling failed.
  _gl.DeleteShader(vertexShader);
  _gl.DeleteShader(fragmentShader);
  if (!problem.empty()) return problem;
  GLint linked = GL_FALSE;
  _gl.GetProgramiv(_program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    char message[512] = {};
    _gl.GetProgramInfoLog(_program, sizeof message, nullptr, message);
    return std::string("program: ") + message;
  }
  _gl.UseProgram(_program);
  // The picture is read from texture unit 0, the unit every BindTexture here acts on, as no other
  // is ever made active.
  _gl.Uniform1i(_gl.GetUniformLocation(_program, "picture"), 0);
  _pixelsToClip = _gl.GetUniformLocation(_program, "pixelsToClip");
  _gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &_maximumTextureSide);

  // Every batch is a run of rectangles, two triangles each: one index list serves all.
  std::vector<GLushort> indices;
  indices.reserve(MAXIMUM_QUADS * 6);
  for (std::size_t quad = 0; quad < MAXIMUM_QUADS; ++quad) {
    const auto first = static_cast<GLushort>(quad * 4);
    // Rectangle 1 starts at vertex 4 and gets 4, 5, 6 and 4, 6, 7. The last one starts at 65532
    // and ends at 65535, the largest 16-bit index.
    for (const GLushort corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(first + corner));
  }
  _gl.GenBuffers(1, &_indexBuffer);
  _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
  _gl.GenBuffers(1, &_vertexBuffer);
  // This buffer stays bound for the device's life: the attribute pointers below refer to it, and
  // Flush fills it without binding it again.
  _gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  _gl.EnableVertexAttribArray(POSITION);
  _gl.EnableVertexAttribArray(UV);
  _gl.EnableVertexAttribArray(COLOR);
  _gl.VertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
  _gl.VertexAttribPointer(UV, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
  // GL_TRUE scales the bytes from 0..255 to 0..1, as the shader's tint expects.
  _gl.VertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
  // Sized once for a full batch, so DrawPrepared can copy corners in without growing it.
  _vertices.resize(MAXIMUM_QUADS * 4);

  // Straight alpha, as SDL's renderers blend: colour by the source's alpha, and the
  // frame's alpha covered as paint covers it.
  _gl.Enable(GL_BLEND);
  // Alpha has factors of its own: half-covered paint over a half-covered pixel gives 0.5 + 0.5 *
  // 0.5 = 0.75. The colour factors would give 0.5 there.
  _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _gl.Disable(GL_DEPTH_TEST);
  _gl.Disable(GL_CULL_FACE);

  const std::uint32_t white = 0xffffffffu;
  _gl.GenTextures(1, &_white);
  _gl.BindTexture(GL_TEXTURE_2D, _white);
  _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  // The default minifying filter expects mipmaps; without them the texture would count as
  // incomplete and not be sampled as white.
  _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  _boundTexture = _white;
  if (const GLenum error = _gl.GetError(); error != GL_NO_ERROR) return "error " + std::to_string(error) + " while setting up";
  return {};
}

// Deletes what the device made for itself. Pictures with a texture of their own are freed through
// FreeTexture, which is why they must be gone before. The context goes last, since the deletes
// need it.
GlDevice::~GlDevice() {
  if (_functionsFound) {
    _gl.DeleteProgram(_program);
    _gl.DeleteBuffers(1, &_vertexBuffer);
    _gl.DeleteBuffers(1, &_indexBuffer);
    _gl.DeleteTextures(1, &_white);
    if (!_atlasPages.empty()) _gl.DeleteTextures(static_cast<GLsizei>(_atlasPages.size()), _atlasPages.data());
  }
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
}

FrameSize GlDevice::Size() const {
  FrameSize size;
  // On a high-DPI display this is larger than the window's size in screen units.
  SDL_GL_GetDrawableSize(_window, &size.width, &size.height);
  return size;
}

// Returns the new texture, left bound, or 0 after logging an error. Null pixels only reserve the
// space, as for an atlas page; a row length of 0 means rows follow each other without gaps.
GLuint GlDevice::MakeGlTexture(int width, int height, const void* pixels, int rowLength) {
  GLuint texture = 0;
  _gl.GenTextures(1, &texture);
  _gl.BindTexture(GL_TEXTURE_2D, texture);
  _boundTexture = texture;
  _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  _gl.PixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  // ARGB8888 words are the bytes blue, green, red, alpha in memory.
  _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  // Put back to 0 because UploadToAtlas sends tightly packed rows and does not set the row length
  // itself.
  _gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (const GLenum error = _gl.GetError(); error != GL_NO_ERROR) {
    log::Error("Cannot upload a picture of " + std::to_string(width) + "x" + std::to_string(height) + ": OpenGL error " +
               std::to_string(error));
    _gl.DeleteTextures(1, &texture);
    // OpenGL unbinds a deleted texture, and the record of what is bound has to follow.
    _boundTexture = 0;
    return 0;
  }
  return texture;
}

// False when the atlas has no room or the upload fails; the room is then given back and
// MakeTexture falls back to a texture of its own. The slot is written only on success.
bool GlDevice::UploadToAtlas(const SDL_Surface& pixels, Slot& slot) {
  const std::optional<AtlasPacker::Place> place = _atlas.Allocate(pixels.w, pixels.h);
  if (!place) return false;
  // The packer has just opened a page that has no texture yet, so it is made now.
  if (place->page == static_cast<int>(_atlasPages.size())) {
    const GLuint page = MakeGlTexture(ATLAS_PAGE_SIDE, ATLAS_PAGE_SIDE, nullptr, 0);
    if (page == 0) {
      _atlas.Free(*place, pixels.w, pixels.h);
      return false;
    }
    _atlasPages.push_back(page);
  }
  // The picture inside a border that repeats its edge pixels.
  constexpr int B = AtlasPacker::BORDER;
  const int width = pixels.w + 2 * B;
  const int height = pixels.h + 2 * B;
  std::vector<std::uint32_t> bordered(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Clamping repeats the edges: for a picture 10 pixels high and a border of 1, rows 0 to 11
    // read picture rows 0, 0, 1 and so on up to 9, 9.
    const int fromY = std::clamp(y - B, 0, pixels.h - 1);
    const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(pixels.pixels) +
                                                              static_cast<std::ptrdiff_t>(fromY) * pixels.pitch);
    std::uint32_t* to = bordered.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) to[x] = from[std::clamp(x - B, 0, pixels.w - 1)];
  }
  const GLuint page = _atlasPages[static_cast<std::size_t>(place->page)];
  _gl.BindTexture(GL_TEXTURE_2D, page);
  _boundTexture = page;
  _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  _gl.TexSubImage2D(GL_TEXTURE_2D, 0, place->x - B, place->y - B, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bordered.data());
  if (const GLenum error = _gl.GetError(); error != GL_NO_ERROR) {
    log::Warning("Cannot place a picture on an atlas page: OpenGL error " + std::to_string(error));
    _atlas.Free(*place, pixels.w, pixels.h);
    return false;
  }
  const float perPage = 1.0f / static_cast<float>(ATLAS_PAGE_SIDE);
  // The offsets point at the picture's own first pixel, inside the border, so a source rectangle
  // never has to know about the page.
  slot = {page, place, pixels.w, pixels.h, perPage, perPage, static_cast<float>(place->x) * perPage,
          static_cast<float>(place->y) * perPage};
  return true;
}

// Turns the surface into ARGB8888 if needed, uploads it to an atlas page or a texture of its own,
// and returns a handle that is an index into the slots. A null surface gives a null texture
// without a log line.
Texture GlDevice::MakeTexture(SDL_Surface* surface) {
  if (surface == nullptr) return {};
  if (surface->w > _maximumTextureSide || surface->h > _maximumTextureSide) {
    log::Error("Cannot upload a picture of " + std::to_string(surface->w) + "x" + std::to_string(surface->h) +
               ": larger than " + std::to_string(_maximumTextureSide) + " pixels on a side");
    return {};
  }
  SurfacePtr converted;
  SDL_Surface* pixels = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) {
      log::Error(std::string("Cannot convert a picture for upload: ") + SDL_GetError());
      return {};
    }
    pixels = converted.get();
  }
  // Pixels of a place on a page may still be drawn from by the rectangles not sent yet.
  Flush();
  Slot slot;
  SDL_LockSurface(pixels);
  const bool small = pixels->w <= ATLAS_LARGEST_SIDE && pixels->h <= ATLAS_LARGEST_SIDE &&
                     ATLAS_PAGE_SIDE <= _maximumTextureSide;
  if (!small || !UploadToAtlas(*pixels, slot)) {
    // The pitch is in bytes and the row length in pixels of 4 bytes each, so padded rows are read
    // correctly.
    const GLuint texture = MakeGlTexture(pixels->w, pixels->h, pixels->pixels, pixels->pitch / 4);
    slot = {texture, std::nullopt, pixels->w, pixels->h, 1.0f / static_cast<float>(pixels->w),
            1.0f / static_cast<float>(pixels->h), 0.0f, 0.0f};
  }
  SDL_UnlockSurface(pixels);
  if (slot.texture == 0) return {};
  std::uintptr_t handle = _slots.size();
  // Freed indices are used again before the list grows. Live slots never move to another index, so
  // handles stay good.
  if (!_freeSlots.empty()) {
    handle = _freeSlots.back();
    _freeSlots.pop_back();
    _slots[handle] = slot;
  } else {
    _slots.push_back(slot);
  }
  return MadeTexture(handle, surface->w, surface->h);
}

void GlDevice::FreeTexture(std::uintptr_t handle) {
  Slot& slot = _slots[handle];
  if (slot.place) {
    // Only the room is given back; the pixels stay on the page. Rectangles still waiting in the
    // batch draw correctly, because MakeTexture flushes before it overwrites anything.
    _atlas.Free(*slot.place, slot.width, slot.height);
  } else {
    // Waiting rectangles name this texture, so they are sent before it is deleted.
    if (slot.texture == _batchTexture) Flush();
    if (slot.texture == _boundTexture) _boundTexture = 0;
    _gl.DeleteTextures(1, &slot.texture);
  }
  slot = {};
  _freeSlots.push_back(handle);
}

void GlDevice::BeginFrame() {
  const FrameSize size = Size();
  // Viewport and scale stay set in the context between frames, so they are sent again only after a
  // change of size.
  if (size.width == _frame.width && size.height == _frame.height) return;
  _frame = size;
  _gl.Viewport(0, 0, size.width, size.height);
  // A minimized window may have no pixels; the old scale is kept then instead of dividing by zero.
  if (size.width > 0 && size.height > 0) {
    _gl.Uniform2f(_pixelsToClip, 2.0f / static_cast<float>(size.width), -2.0f / static_cast<float>(size.height));
  }
}

void GlDevice::Clear(Color color) {
  // Emptying the batch first keeps earlier rectangles from being drawn over the cleared frame.
  Flush();
  _gl.ClearColor(color.r, color.g, color.b, 1.0f);
  _gl.Clear(GL_COLOR_BUFFER_BIT);
}

bool GlDevice::Prepare(const Texture& texture, const PixelRect& source, const Affine2& toScreen, Color tint,
                       PreparedQuad& quad) {
  // True means this device can prepare rectangles, not that there is something to see: an empty
  // source or a fully transparent tint leaves the rectangle invisible, and DrawPrepared skips it.
  quad.visible = false;
  if (!texture || source.width <= 0 || source.height <= 0 || Color::ToByte(tint.a) == 0) return true;
  const Slot& slot = _slots[texture.Handle()];
  // For a texture of its own, 64 pixels wide, source x 16 gives 0 + 16 / 64 = 0.25. On an atlas
  // page the place's offset is added and the step is one page pixel.
  const float left = slot.left + static_cast<float>(source.x) * slot.perWidth;
  const float top = slot.top + static_cast<float>(source.y) * slot.perHeight;
  Place(slot.texture, OnWholePixels(toScreen), static_cast<float>(source.width), static_cast<float>(source.height), left, top,
        left + static_cast<float>(source.width) * slot.perWidth, top + static_cast<float>(source.height) * slot.perHeight,
        tint, quad);
  return true;
}

void GlDevice::DrawTexture(const Texture& texture, const PixelRect& source, const Affine2& toScreen, Color tint) {
  PreparedQuad quad;
  Prepare(texture, source, toScreen, tint, quad);
  DrawPrepared(quad);
}

void GlDevice::FillRect(float width, float height, const Affine2& toScreen, Color color) {
  if (width <= 0.0f || height <= 0.0f || Color::ToByte(color.a) == 0) return;
  PreparedQuad quad;
  // All corners use the centre of the single white pixel, so the tint alone gives the colour.
  // Being a separate texture, it ends a batch of sprites.
  Place(_white, toScreen, width, height, 0.5f, 0.5f, 0.5f, 0.5f, color, quad);
  DrawPrepared(quad);
}

void GlDevice::Place(GLuint texture, const Affine2& toScreen, float width, float height, float u0, float v0, float u1,
                     float v1, Color tint, PreparedQuad& quad) const {
  const Quad placed = Quad::Place(width, height, toScreen);
  // A rectangle outside the frame is dropped here and costs no vertices. Its other fields are then
  // left as they were.
  quad.visible = placed.Overlaps(_frame);
  if (!quad.visible) return;
  quad.texture = texture;
  const std::uint32_t color = PackColor(tint);
  // Corners run around the rectangle from its top left: top right, bottom right, bottom left. The
  // index list relies on that order.
  const float u[] = {u0, u1, u1, u0};
  const float v[] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) quad.corners[i] = {placed.corners[i].x, placed.corners[i].y, u[i], v[i], color};
}

void GlDevice::DrawPrepared(const PreparedQuad& quad) {
  if (!quad.visible) return;
  // Only neighbours in drawing order share a batch; sorting by texture would change which
  // rectangle covers which.
  if (quad.texture != _batchTexture || _vertexCount == MAXIMUM_QUADS * 4) {
    Flush();
    _batchTexture = quad.texture;
  }
  std::memcpy(_vertices.data() + _vertexCount, quad.corners, sizeof quad.corners);
  _vertexCount += 4;
}

void GlDevice::Flush() {
  if (_vertexCount == 0) return;
  if (_boundTexture != _batchTexture) {
    _gl.BindTexture(GL_TEXTURE_2D, _batchTexture);
    _boundTexture = _batchTexture;
  }
  // Replaces the buffer's whole storage, so the driver need not wait for an earlier draw that
  // still reads it.
  _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCount * sizeof(QuadVertex)), _vertices.data(), GL_STREAM_DRAW);
  // Each 4 vertices need 6 indices: 10 rectangles are 40 vertices and 60 indices, taken from the
  // start of the shared list.
  _gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(_vertexCount / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  _vertexCount = 0;
}

std::string GlDevice::ReadPixels(SDL_Surface& pixels) {
  // Rectangles still in the batch belong to the frame and have to reach it before it is read.
  Flush();
  const FrameSize size = _frame;
  if (pixels.w != size.width || pixels.h != size.height || pixels.format->format != SDL_PIXELFORMAT_ARGB8888) {
    return "the picture is not the frame's size";
  }
  std::vector<std::uint32_t> rows(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  _gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
  _gl.ReadPixels(0, 0, size.width, size.height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
  if (const GLenum error = _gl.GetError(); error != GL_NO_ERROR) return "OpenGL error " + std::to_string(error);
  // OpenGL's rows run bottom up.
  auto* bytes = static_cast<unsigned char*>(pixels.pixels);
  for (int y = 0; y < size.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * pixels.pitch);
    // In a frame 720 pixels high, picture row 0 comes from OpenGL's row 719. The target row is
    // found by pitch, as a surface's rows may be padded.
    const std::uint32_t* from = rows.data() + static_cast<std::size_t>(size.height - 1 - y) * static_cast<std::size_t>(size.width);
    // The alpha byte is forced to 255 so the picture is opaque whatever blending left in the
    // frame.
    for (int x = 0; x < size.width; ++x) row[x] = from[x] | 0xff000000u;
  }
  return {};
}

void GlDevice::Present() {
  // Without this the last batch would miss the frame being shown and turn up in the next one.
  Flush();
  SDL_GL_SwapWindow(_window);
}

}  // namespace engine
