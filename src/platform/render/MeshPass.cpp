/*
 * Turns the scene's mesh renderers into instanced OpenGL draws. After init, each frame starts with
 * gather, which uploads changed meshes and fills three sorted item lists; the shadow, opaque,
 * transparent and outline passes then read those lists through drawRuns. Shadows has to run before
 * the lit passes, because it sets the light matrix and the flag that setLightUniforms passes on.
 * Items point at meshes by raw address, so the lists are good only until the next gather, which
 * releases the references that keep those meshes alive.
 */
#include "platform/render/MeshPass.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shaders.h"

namespace ra {

namespace {

void copyMatrix(const Matrix4& m, float* out) { std::memcpy(out, m.data(), sizeof(float) * 16); }

void copyColor(Color c, float* out) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

}  // namespace

// Each axis is scaled by 2 / size and shifted so the box's middle lands on 0. For x from -10 to 30
// the scale is 0.05 and the shift -0.5, so 30 gives 1 and -10 gives -1. The box needs a nonzero
// size on every axis, or the divisions blow up.
Matrix4 orthographic(Vector3 min, Vector3 max) {
  Matrix4 p;
  p.at(0, 0) = 2 / (max.x - min.x);
  p.at(1, 1) = 2 / (max.y - min.y);
  p.at(2, 2) = 2 / (max.z - min.z);
  p.at(0, 3) = -(max.x + min.x) / (max.x - min.x);
  p.at(1, 3) = -(max.y + min.y) / (max.y - min.y);
  p.at(2, 3) = -(max.z + min.z) / (max.z - min.z);
  return p;
}

MeshPass::MeshPass() = default;

// The GL context must still be current here, since the names are released with GL calls.
MeshPass::~MeshPass() {
  for (auto& [mesh, g] : meshes_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

// Needs a current GL context and must succeed before the first draw. The first program that fails
// to build ends it with that program's error, before the instance buffer is created.
Result<void> MeshPass::init() {
  if (auto r = meshProgram_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment); !r) return r;
  if (auto r = depthProgram_.build("depth", shaders::kDepthVertex, shaders::kDepthFragment); !r) return r;
  if (auto r = outlineProgram_.build("outline", shaders::kOutlineVertex, shaders::kOutlineFragment); !r)
    return r;
  glGenBuffers(1, &instanceVbo_);
  return {};
}

// Returns the GPU copy of a mesh, sending data only when the stored version differs from the
// mesh's. Version 0 marks an entry that holds nothing valid, so a mesh has to report a nonzero
// version to be uploaded the first time. The reference stays usable while other meshes are added,
// as std::map does not move its entries.
MeshPass::GpuMesh& MeshPass::upload(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  // A freed mesh's address can be reused by a new one: the weak owner tells them apart.
  if (g.vao && g.owner.lock() != mesh) g.version = 0;
  if (g.version == mesh->version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    // The vertex array must be bound first: it records the index buffer binding and, for each
    // attribute, the buffer bound when its pointer is set.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const GLsizei stride = sizeof(Mesh::Vertex);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, normal)));
    glEnableVertexAttribArray(shaders::kSmoothNormal);
    glVertexAttribPointer(shaders::kSmoothNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, smoothNormal)));
    glEnableVertexAttribArray(shaders::kColor);
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, color)));
    // Nine consecutive locations hold the instance data: four model columns, colour, params and
    // three normal columns. Divisor 1 advances them once per instance instead of once per vertex.
    // Their pointers are left to drawRuns, as they change with every run.
    for (int i = 0; i < 9; ++i) {
      glEnableVertexAttribArray(GLuint(shaders::kModel + i));
      glVertexAttribDivisor(GLuint(shaders::kModel + i), 1);
    }
  }
  glBindVertexArray(g.vao);
  // The array buffer binding is not part of the vertex array, so it is bound again for entries
  // that already existed. The index buffer came back with the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(Mesh::Vertex)),
               mesh->vertices.data(), GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_DYNAMIC_DRAW);
  glBindVertexArray(0);
  g.indexCount = int(mesh->indices.size());
  g.version = mesh->version();
  g.owner = mesh;
  mesh->bounds(g.min, g.max);
  return g;
}

// Frees the GPU copies of meshes that no longer have an owner. The weak pointer does not keep a
// mesh alive, so a mesh dropped by the scene is noticed here; erase hands back the next iterator,
// which keeps the loop valid.
void MeshPass::sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void MeshPass::gather(Engine& engine, const FrameView& view) {
  items_.clear();
  transparentItems_.clear();
  outlineItems_.clear();
  // Last frame's references go before the sweep; otherwise a mesh held only by this list would
  // still count as alive and keep its buffers for another frame.
  frameMeshes_.clear();
  sweep();
  // Fills an item from a renderer, or returns false when there is no mesh or it has no indices. It
  // also uploads the mesh, which is what lets drawRuns and fitLight look it up with at() without a
  // check.
  auto makeItem = [&](MeshRenderer& r, Item& item) {
    auto mesh = r.drawMesh();
    if (!mesh || mesh->indices.empty()) return false;
    upload(mesh);
    frameMeshes_.push_back(mesh);
    const Material* m = r.drawMaterial();
    Color c = m ? m->color() : Color::white();
    ShaderKind s = m ? m->shader : ShaderKind::ToonLit;
    const Node& n = r.node();
    Vector3 p = n.position();
    item.mesh = mesh.get();
    item.lit = s == ShaderKind::ToonLit;
    // An alpha of 0.999 or more counts as opaque, and a particle material is blended whatever its
    // alpha. Blended items never cast shadows.
    item.transparent = c.a < 0.999f || s == ShaderKind::Particle;
    item.castShadows = r.castShadows && !item.transparent;
    // Distance along the view direction, not straight-line distance; it is used to order the
    // transparent items.
    item.depth = Vector3::dot(p - view.cameraPosition, view.cameraForward);
    Quaternion rot = r.meshInWorldSpace ? Quaternion::identity() : n.rotation();
    Vector3 scale = r.meshInWorldSpace ? Vector3::one() : n.lossyScale();
    copyMatrix(r.meshInWorldSpace ? Matrix4::identity() : Matrix4::trs(p, rot, scale), item.instance.model);
    // For a pose R * S the normals take R * S^-1, which keeps them right under uneven scale.
    auto inv = [](float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; };
    // A scale of (2, 1, 1) halves the first rotated axis and leaves the others at unit length. An
    // axis scaled to zero gives a zero column instead of an infinite one.
    Vector3 cols[3] = {rot * Vector3{inv(scale.x), 0, 0}, rot * Vector3{0, inv(scale.y), 0},
                       rot * Vector3{0, 0, inv(scale.z)}};
    for (int col = 0; col < 3; ++col)
      for (int k = 0; k < 3; ++k) item.instance.normal[col * 3 + k] = cols[col][k];
    copyColor(c, item.instance.color);
    float params[4] = {r.receiveShadows ? 1.0f : 0.0f, item.lit ? 1.0f : 0.0f, 0, 0};
    std::memcpy(item.instance.params, params, sizeof params);
    return true;
  };
  for (MeshRenderer* r : engine.findAll<MeshRenderer>()) {
    Item item;
    if (!r->isActiveAndEnabled() || !makeItem(*r, item)) continue;
    (item.transparent ? transparentItems_ : items_).push_back(item);
  }
  // Outline widths are given for a height of 960, so a width of 5 becomes 2.8125 pixels in a
  // viewport 540 high.
  float pixelScale = float(view.height) / 960.0f;
  for (OutlineRenderer* o : engine.findAll<OutlineRenderer>()) {
    if (!o->isActiveAndEnabled()) continue;
    for (MeshRenderer* r : o->node().getComponentsInChildren<MeshRenderer>()) {
      Item item;
      if (!r->isActiveAndEnabled() || !makeItem(*r, item)) continue;
      copyColor(o->color, item.instance.color);
      // The outline item reuses the slot that holds the receive-shadows flag in the other lists,
      // so it must be written after makeItem has filled params.
      item.instance.params[0] = o->width * pixelScale;
      outlineItems_.push_back(item);
    }
  }
  // One run per mesh: the shader differences (lit or not, shadows) ride in the instance data.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.mesh < b.mesh; });
  // Blending needs the farthest first, so depth decides the order here, and equal meshes share a
  // draw only when they end up next to each other.
  std::stable_sort(transparentItems_.begin(), transparentItems_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  std::stable_sort(outlineItems_.begin(), outlineItems_.end(),
                   [](const Item& a, const Item& b) { return a.mesh < b.mesh; });
}

// Uploads the instances of all drawn items in one go, then issues one draw for each run of
// neighbouring items with the same mesh. With depthOnly set, items that cast no shadow are left
// out.
void MeshPass::drawRuns(GlState& gl, const std::vector<Item>& items, bool depthOnly) {
  scratch_.clear();
  for (const Item& it : items)
    if (!depthOnly || it.castShadows) scratch_.push_back(it.instance);
  if (scratch_.empty()) return;
  bindInstances(scratch_);
  // Counts instances already drawn, not items, and so follows the same filter as scratch_. For
  // items A, A, B where the second A casts no shadow, a depth-only call uploads two instances: A
  // draws slot 0 and B slot 1, at byte 132.
  size_t slot = 0;
  for (size_t i = 0; i < items.size();) {
    size_t j = i;
    size_t count = 0;
    while (j < items.size() && items[j].mesh == items[i].mesh) {
      if (!depthOnly || items[j].castShadows) ++count;
      ++j;
    }
    if (count > 0) {
      const GpuMesh& g = meshes_.at(items[i].mesh);
      gl.bindVertexArray(g.vao);
      // Attribute pointers capture the buffer bound at this moment, so the instance buffer must be
      // bound before them. Moving the pointers to the run's first slot stands in for a base
      // instance, which GL 3.3 and ES 3.0 draws do not take.
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
      const GLsizei stride = sizeof(Instance);
      auto base = slot * sizeof(Instance);
      for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(GLuint(shaders::kModel + c), 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + sizeof(float) * 4 * size_t(c)));
      glVertexAttribPointer(shaders::kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + offsetof(Instance, color)));
      glVertexAttribPointer(shaders::kParams, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + offsetof(Instance, params)));
      for (int c = 0; c < 3; ++c)
        glVertexAttribPointer(GLuint(shaders::kNormalMatrix + c), 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, normal) + sizeof(float) * 3 * size_t(c)));
      glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
      gl.countDraw(g.indexCount / 3 * int(count));
      slot += count;
    }
    i = j;
  }
}

void MeshPass::bindInstances(const std::vector<Instance>& data) {
  uploadStream(instanceVbo_, instanceCapacity_, data.data(), data.size() * sizeof(Instance));
}

bool MeshPass::fitLight(const FrameView& view, const RenderSettings& settings) {
  // A look rotation needs an up vector that is not parallel to the direction. For a unit
  // direction, the 0.99 limit switches to forward within about 8 degrees of vertical.
  Quaternion lightRot = Quaternion::lookRotation(
      view.lightDirection, std::fabs(view.lightDirection.y) > 0.99f ? Vector3::forward() : Vector3::up());
  Matrix4 lightView = Matrix4::trs(Vector3::zero(), lightRot, Vector3::one()).inverse();
  // Across the light the map covers the casters (a shadow lies straight behind its caster);
  // along it, everything, so receivers far behind still compare against the casters.
  Vector3 casterMin{1e30f, 1e30f, 1e30f}, casterMax{-1e30f, -1e30f, -1e30f};
  float zMin = 1e30f, zMax = -1e30f;
  for (const Item& it : items_) {
    const GpuMesh& g = meshes_.at(it.mesh);
    Matrix4 model;
    std::memcpy(model.m.data(), it.instance.model, sizeof it.instance.model);
    Matrix4 toLight = lightView * model;
    for (int c = 0; c < 8; ++c) {
      // The three bits of c pick minimum or maximum per axis: c = 5 takes max x, min y and max z.
      // All eight corners are needed because the rotation into light space can make any of them
      // the outermost.
      Vector3 corner{(c & 1) ? g.max.x : g.min.x, (c & 2) ? g.max.y : g.min.y, (c & 4) ? g.max.z : g.min.z};
      Vector3 q = toLight.multiplyPoint3x4(corner);
      zMin = std::min(zMin, q.z);
      zMax = std::max(zMax, q.z);
      if (it.castShadows) {
        casterMin = Vector3::min(casterMin, q);
        casterMax = Vector3::max(casterMax, q);
      }
    }
  }
  if (casterMin.x > casterMax.x) return false;
  // Larger scenes than the map can hold keep sharp shadows near their middle.
  Vector3 centre = (casterMin + casterMax) * 0.5f;
  // Half the side of a square around the casters, with a margin of 0.5. Casters 10 by 6 units give
  // 5.5; casters 100 wide would give 50.5 but are cut to 30 when the largest extent is 60.
  float half = std::min(std::max(casterMax.x - casterMin.x, casterMax.y - casterMin.y) * 0.5f + 0.5f,
                        settings.shadowMaxExtent * 0.5f);
  Vector3 lo{centre.x - half, centre.y - half, std::min(zMin, casterMin.z) - 1};
  Vector3 hi{centre.x + half, centre.y + half, zMax + 1};
  lightViewProj_ = orthographic(lo, hi) * lightView;
  return true;
}

void MeshPass::shadows(GlState& gl, const FrameView& view, const RenderSettings& settings,
                       unsigned targetFbo) {
  // Cleared before the early return, so a frame without a shadow pass gets shadow strength 0 in
  // setLightUniforms rather than reusing an old map.
  shadowsDrawn_ = false;
  if (view.shadowStrength <= 0 || !fitLight(view, settings)) return;
  // Storage is rebuilt only when the configured size changes; the texture and framebuffer names
  // are kept.
  if (shadowSize_ != settings.shadowMapSize) {
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    shadowSize_ = settings.shadowMapSize;
    gl.bindTexture(1, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);  // the pixel type ES allows for a 24-bit depth texture
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of comparing a reference depth with the stored one, so linear
    // filtering softens the shadow edge instead of averaging depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has no colour attachment, so drawing to and reading from colour are switched
    // off to keep it complete on desktop GL.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  // Depth writes have to be on before the clear, because glClear obeys the depth mask.
  gl.depth(true, true);
  gl.colorWrite(true);
  glClear(GL_DEPTH_BUFFER_BIT);
  gl.cull(Cull::Off);
  gl.blend(Blend::Off);
  gl.stencil(GlState::Stencil::Off);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths slightly away from the light, more on steep slopes, so lit surfaces do
  // not shadow themselves. It is disabled after the draw to keep it out of the camera passes.
  glPolygonOffset(1.5f, 2.0f);
  gl.useProgram(depthProgram_.id());
  glUniformMatrix4fv(depthProgram_.uniform("uViewProj"), 1, GL_FALSE, lightViewProj_.data());
  drawRuns(gl, items_, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glViewport(view.x, view.y, view.width, view.height);
  shadowsDrawn_ = true;
}

void MeshPass::setLightUniforms(GlState& gl, const FrameView& view, const RenderSettings& settings) {
  GlProgram& p = meshProgram_;
  gl.useProgram(p.id());
  glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, view.viewProj.data());
  glUniformMatrix4fv(p.uniform("uLightViewProj"), 1, GL_FALSE, lightViewProj_.data());
  glUniform3f(p.uniform("uLightDir"), view.lightDirection.x, view.lightDirection.y, view.lightDirection.z);
  glUniform3f(p.uniform("uLightColor"), view.lightColor.r, view.lightColor.g, view.lightColor.b);
  glUniform3f(p.uniform("uAmbientSky"), settings.ambientSky.r, settings.ambientSky.g, settings.ambientSky.b);
  glUniform3f(p.uniform("uAmbientGround"), settings.ambientGround.r, settings.ambientGround.g,
              settings.ambientGround.b);
  glUniform3f(p.uniform("uCameraPos"), view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
  glUniform1f(p.uniform("uShadowStrength"), shadowsDrawn_ ? view.shadowStrength : 0.0f);
  glUniform1f(p.uniform("uShadowTexel"), shadowSize_ > 0 ? 1.0f / float(shadowSize_) : 0.0f);
  // The sampler reads texture unit 1, the same unit the shadow texture is bound to below.
  glUniform1i(p.uniform("uShadowMap"), 1);
  glUniform3f(p.uniform("uFogColor"), settings.skyHorizon.r, settings.skyHorizon.g, settings.skyHorizon.b);
  // The end is kept at least 0.01 past the start so the fog range is never zero or negative: a
  // start of 22 with an end of 20 sends 22.01.
  glUniform2f(p.uniform("uFog"), settings.fogStart, std::max(settings.fogEnd, settings.fogStart + 0.01f));
  // The sampler must always see a depth texture, even on frames without shadows.
  if (shadowTexture_) gl.bindTexture(1, shadowTexture_);
}

void MeshPass::opaque(GlState& gl, const FrameView& view, const RenderSettings& settings) {
  if (items_.empty()) return;
  setLightUniforms(gl, view, settings);
  gl.depth(true, true);
  gl.blend(Blend::Off);
  gl.cull(Cull::Back);
  gl.stencil(GlState::Stencil::Off);
  drawRuns(gl, items_, false);
}

void MeshPass::transparent(GlState& gl, const FrameView& view, const RenderSettings& settings) {
  if (transparentItems_.empty()) return;
  setLightUniforms(gl, view, settings);
  // Depth is tested but not written: opaque meshes drawn earlier still hide these, while blended
  // surfaces do not cut each other out.
  gl.depth(true, false);
  gl.blend(Blend::Alpha);
  gl.cull(Cull::Back);
  gl.stencil(GlState::Stencil::Off);
  drawRuns(gl, transparentItems_, false);
}

void MeshPass::outlines(GlState& gl, const FrameView& view) {
  if (outlineItems_.empty()) return;
  // First the outlined meshes mark their pixels, then the widened hull draws only around them.
  gl.useProgram(depthProgram_.id());
  glUniformMatrix4fv(depthProgram_.uniform("uViewProj"), 1, GL_FALSE, view.viewProj.data());
  gl.colorWrite(false);
  gl.depth(true, false);
  gl.cull(Cull::Back);
  gl.blend(Blend::Off);
  gl.stencil(GlState::Stencil::Mark);
  // The depth-only filter stays off although the depth program is in use, since it would drop
  // outlined meshes that cast no shadow.
  drawRuns(gl, outlineItems_, false);
  // Colour writes were off for marking and must return before the hull is drawn.
  gl.colorWrite(true);
  gl.useProgram(outlineProgram_.id());
  glUniformMatrix4fv(outlineProgram_.uniform("uViewProj"), 1, GL_FALSE, view.viewProj.data());
  glUniform2f(outlineProgram_.uniform("uScreen"), float(view.width), float(view.height));
  gl.cull(Cull::Off);
  gl.blend(Blend::Alpha);
  gl.stencil(GlState::Stencil::OutsideMark);
  drawRuns(gl, outlineItems_, false);
  gl.stencil(GlState::Stencil::Off);
}

}  // namespace ra
