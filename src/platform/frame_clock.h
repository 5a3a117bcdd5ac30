#pragma once

namespace zipai {

// Game time. The frame duration is the host's frame time (capped) times the global time scale; the scale is
// 1 or 0 and carries over from screen to screen. Inside a fixed step the duration is the fixed step's.
class FrameClock {
  public:
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }  // game time since start
    float timeScale() const { return timeScale_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Set through the engine so the change is traced; see Engine::setTimeScale.
    void setTimeScaleRaw(float scale) { timeScale_ = scale; }
    void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    void setMaxDeltaTime(float seconds) { maxDelta_ = seconds; }
    float maxDeltaTime() const { return maxDelta_; }

    // Engine side.
    void beginFrame(double unscaledSeconds) {
        // A host's clock going backwards or giving no number must not run time backwards or poison it.
        if (!(unscaledSeconds > 0.0)) unscaledSeconds = 0.0;
        unscaledDelta_ = static_cast<float>(unscaledSeconds > maxDelta_ ? maxDelta_ : unscaledSeconds);
        delta_ = unscaledDelta_ * timeScale_;
        time_ += delta_;
    }
    void setInFixedStep(bool inside) { inFixedStep_ = inside; }

  private:
    float timeScale_ = 1.0f;
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float maxDelta_ = 1.0f / 3.0f;
    double time_ = 0.0;
    bool inFixedStep_ = false;
};

}  // namespace zipai
