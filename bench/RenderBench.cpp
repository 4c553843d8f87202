// Renderer cost: CPU time to build and submit one offscreen frame of a level-sized scene (10
// capsule characters, a rope arm, a particle burst and a HUD), and the frame's draw calls,
// triangles, state changes, program switches and texture binds. frameCpu and frameWall include the
// GL implementation's own work, which a software GL does on the calling thread; submitCpu is our
// submission alone: the same frame with the calls where a driver does its work (draws, clears,
// blits, buffer uploads) replaced by ones that do nothing.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <vector>

#include "BenchReport.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "support/SampleScene.h"

namespace ra {
namespace {

void figure(const char* name, double value, const char* unit, double target) {
  bench::report(name, value, unit, target, "lower");
}

using bench::threadSeconds;

/// While alive, the GL entry points that make a driver work do nothing (epoxy calls through
/// pointers, which are swapped here and put back after).
class NoDriverWork {
 public:
  NoDriverWork()
      : drawArrays_(epoxy_glDrawArrays),
        drawInstanced_(epoxy_glDrawElementsInstanced),
        clear_(epoxy_glClear),
        blit_(epoxy_glBlitFramebuffer),
        subData_(epoxy_glBufferSubData) {
    epoxy_glDrawArrays = [](GLenum, GLint, GLsizei) {};
    epoxy_glDrawElementsInstanced = [](GLenum, GLsizei, GLenum, const void*, GLsizei) {};
    epoxy_glClear = [](GLbitfield) {};
    epoxy_glBlitFramebuffer = [](GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum) {};
    epoxy_glBufferSubData = [](GLenum, GLintptr, GLsizeiptr, const void*) {};
  }
  ~NoDriverWork() {
    epoxy_glDrawArrays = drawArrays_;
    epoxy_glDrawElementsInstanced = drawInstanced_;
    epoxy_glClear = clear_;
    epoxy_glBlitFramebuffer = blit_;
    epoxy_glBufferSubData = subData_;
  }
  NoDriverWork(const NoDriverWork&) = delete;
  NoDriverWork& operator=(const NoDriverWork&) = delete;

 private:
  PFNGLDRAWARRAYSPROC drawArrays_;
  PFNGLDRAWELEMENTSINSTANCEDPROC drawInstanced_;
  PFNGLCLEARPROC clear_;
  PFNGLBLITFRAMEBUFFERPROC blit_;
  PFNGLBUFFERSUBDATAPROC subData_;
};

void BM_RenderLevelFrame(benchmark::State& state) {
  Engine engine;
  auto& render = engine.subsystem<RenderSystem>();
  if (auto r = render.openOffscreen(540, 960); !r) {
    state.SkipWithError(r.error().message.c_str());
    return;
  }
  SampleScene scene = buildSampleScene(engine, 10);
  addSampleEffects(engine, scene);
  addSampleHud(engine);
  for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60);  // shaders compiled, buffers sized
  std::vector<double> wallMs, cpuMs;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    double c0 = threadSeconds();
    render.drawFrame();
    cpuMs.push_back((threadSeconds() - c0) * 1000.0);
    wallMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  // Our submission alone, over many frames: without the driver's work a frame is short. The first
  // frames are not timed, as the GL may still finish the timed frames' work in them.
  std::vector<double> submitMs;
  {
    NoDriverWork noDriver;
    for (int i = 0; i < 10; ++i) render.drawFrame();
    for (int i = 0; i < 210; ++i) {
      double c0 = threadSeconds();
      render.drawFrame();
      submitMs.push_back((threadSeconds() - c0) * 1000.0);
    }
  }
  const RenderStats& s = render.stats();
  // The calling thread's CPU time: scene walk, batching, GL submission and whatever the GL does on
  // this thread (a software GL rasterises here when the process has one core, some 70 ms; about
  // 9 ms with cores to spare); the wall time also waits for the rasteriser's threads. Their
  // targets hold for this machine's software GL; submitCpu is the figure of our own code.
  bench::report("render.level.frameCpu", bench::repeatedBlocks(cpuMs), "ms", 100, "lower");
  bench::report("render.level.frameWall", bench::repeatedBlocks(wallMs), "ms", 150, "lower");
  // About 0.065 ms, 14 draws, 33 state changes, 4 program switches and 2 texture binds today: the
  // targets leave room for noise, not for a pass that stops batching.
  bench::report("render.level.submitCpu", bench::repeatedBlocks(submitMs), "ms", 0.2, "lower");
  figure("render.level.drawCalls", s.drawCalls, "calls", 24);
  figure("render.level.triangles", s.triangles, "triangles", 200000);
  figure("render.level.stateChanges", s.stateChanges, "changes", 60);
  figure("render.level.programSwitches", s.programSwitches, "switches", 8);
  figure("render.level.textureBinds", s.textureBinds, "binds", 6);
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
}
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ra
