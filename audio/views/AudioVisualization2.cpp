/*
 * Turns interleaved samples into a wave trace or an averaged spectrum in dB and draws it as a line
 * or as bars. PutArray keeps the samples and runs Analyze, which mixes the channels and fills
 * FLevels. Painting and the pointer readout then work from FSamples for the wave shape and map
 * positions through FrequencyAt for the spectrum, whose drawn levels come from LevelAt. A new FFT
 * size or window runs Analyze again, while a new view type only repaints, because FLevels does not
 * depend on the look. Channel count, sample rate and the size of FLevels serve as divisors, so
 * they are checked before they are stored.
 */
#include "audio/views/AudioVisualization2.h"

#include "audio/AudioError.h"
#include "audio/views/ColorRamp.h"
#include "audio/views/FrequencyAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Must stay above 0, since FrequencyAt divides by it. PaintGrid passes the same value to the tick
// code, which keeps the labels in line with the bars.
constexpr double LowestHz = 20; // the logarithmic axis starts here
// Both go through AtDensity before use.
constexpr int BarWidth = 3, BarGap = 1;
// Indexed by channel in PaintWave, which draws two channels at most; PaintLine uses the first
// entry.
const std::uint32_t TracePixels[2] = {ColorRefToPixel(RGB(102, 255, 102)),
                                      ColorRefToPixel(RGB(255, 190, 80))};

// The bar looks, bottom of the plot to its top.
const TColorRamp& BarRamp(int visType) {
    // The ramps are static, so each is built once, on the first call, and the returned reference
    // stays valid.
    static const TColorRamp normal = MakeColorRamp({{0, 40, 110, 220}, {1, 120, 200, 255}});
    static const TColorRamp fire =
        MakeColorRamp({{0, 90, 0, 0}, {0.35, 210, 30, 0}, {0.7, 255, 150, 0}, {1, 255, 245, 140}});
    static const TColorRamp glass = MakeColorRamp({{0, 15, 45, 75}, {0.5, 70, 160, 210}, {1, 200, 245, 255}});
    static const TColorRamp kryptonite =
        MakeColorRamp({{0, 0, 45, 15}, {0.5, 25, 200, 70}, {1, 190, 255, 160}});
    // Type 2 has no case of its own and takes the default ramp.
    switch (visType) {
    case 3:
        return fire;
    case 4:
        return glass;
    case 5:
        return kryptonite;
    default:
        return normal;
    }
}

} // namespace

// Fills the spectrum with the bottom level, one value per bin (513 for 1024 frames), so that
// LevelAt and the painting have data to read before the first PutArray.
TAudioVisualization2::TAudioVisualization2(TComponent* AOwner) : TPlotControl(AOwner, 320, 160) {
    FLevels.assign(std::size_t(FWindowArraySize / 2 + 1), float(BottomDb));
}

TAudioVisualization2::~TAudioVisualization2() = default;

void TAudioVisualization2::SetVisType(int Value) {
    // Checked before the assignment, so a rejected value leaves the view as it was.
    if (Value < 0 || Value > 5) throw EAudioError("View type " + std::to_string(Value) + " does not exist.");
    FVisType = Value;
    Invalidate();
}

void TAudioVisualization2::SetWindowArraySize(int Value) {
    if (Value != 256 && Value != 1024 && Value != 4096)
        throw EAudioError("An FFT size of " + std::to_string(Value) + " is not supported.");
    // An unchanged size returns early and spares a full analysis.
    if (Value == FWindowArraySize) return;
    FWindowArraySize = Value;
    Analyze();
}

void TAudioVisualization2::SetWindowFFTType(int Value) {
    // The range check relies on the window constants being consecutive from Hann to Rectangular.
    if (Value < TSpectrumAnalyzer::Hann || Value > TSpectrumAnalyzer::Rectangular)
        throw EAudioError("FFT window " + std::to_string(Value) + " does not exist.");
    if (Value == FWindowFFTType) return;
    FWindowFFTType = Value;
    Analyze();
}

void TAudioVisualization2::PutArray(const std::vector<float>& samples, int channels, int sampleRate) {
    // Analyze and the painting divide by the channel count and the rate, so both are checked
    // before any field changes.
    if (channels < 1) throw EAudioError("A sound has at least one channel.");
    if (sampleRate <= 0) throw EAudioError("The sample rate must be positive.");
    FChannels = channels;
    FSampleRate = sampleRate;
    // Keeps whole frames only: 7 samples in 2 channels give 3 frames, and the seventh sample is
    // dropped.
    FSamples.assign(samples.begin(), samples.begin() + std::ptrdiff_t(samples.size() / std::size_t(channels) *
                                                                      std::size_t(channels)));
    Analyze();
}

void TAudioVisualization2::Analyze() {
    const int n = FWindowArraySize;
    const std::size_t frames = FSamples.size() / std::size_t(FChannels);
    std::vector<float> mix(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < FChannels; ++c)
            sum += FSamples[i * std::size_t(FChannels) + std::size_t(c)];
        // Dividing by the channel count keeps the mix within the range of the channels themselves.
        mix[i] = sum / float(FChannels);
    }
    // Welch's average: the power of half-overlapping windows, at least one (padded with silence).
    TSpectrumAnalyzer analyzer(n, FWindowFFTType);
    std::vector<float> levels(std::size_t(analyzer.Bins()));
    std::vector<double> power(levels.size(), 0.0);
    int windows = 0;
    // With n = 1024, 2048 frames give windows at 0, 512 and 1024. With 1500 frames only the window
    // at 0 fits, and the frames after it do not count. The test for windows == 0 lets a short or
    // empty sound through once, so the division by windows below is defined.
    for (std::size_t start = 0; windows == 0 || start + std::size_t(n) <= frames;
         start += std::size_t(n / 2)) {
        // Less than n only when the sound is shorter than one window, and 0 when it is empty.
        const int count = int(std::min<std::size_t>(std::size_t(n), frames - std::min(frames, start)));
        analyzer.Analyze(mix.data() + std::min(start, frames), count, levels.data());
        // Levels are averaged as power, not as dB: 0 dB and -20 dB give (1 + 0.01) / 2 = 0.505,
        // about -3 dB, where a mean of the dB values would give -10.
        for (std::size_t k = 0; k < levels.size(); ++k)
            power[k] += std::pow(10.0, levels[k] / 10.0);
        ++windows;
    }
    FLevels.resize(levels.size());
    // The floor of 1e-14 keeps the logarithm finite. It equals -140 dB, below BottomDb, so such
    // bins draw at the very bottom.
    for (std::size_t k = 0; k < levels.size(); ++k)
        FLevels[k] = float(10.0 * std::log10(std::max(power[k] / windows, 1e-14)));
    Invalidate();
}

// ---------------------------------------------------------------------------------------------------
// Geometry

double TAudioVisualization2::FrequencyAt(double fraction) const {
    // At 44100 Hz the middle of the axis (fraction 0.5) is 11025 Hz when linear and 20 *
    // sqrt(22050 / 20), about 664 Hz, when logarithmic.
    const double nyquist = FSampleRate / 2.0;
    if (!LogAxis()) return fraction * nyquist;
    return LowestHz * std::pow(nyquist / LowestHz, fraction);
}

double TAudioVisualization2::FractionOf(double hz) const {
    const double nyquist = FSampleRate / 2.0;
    if (!LogAxis()) return hz / nyquist;
    return std::log(std::max(hz, LowestHz) / LowestHz) / std::log(nyquist / LowestHz);
}

double TAudioVisualization2::LevelAt(double hz) const {
    // Bins are evenly spaced from 0 Hz to half the sample rate, with the last bin exactly on the
    // upper end. For 513 bins at 44100 Hz, 100 Hz falls on 2.32, so the result lies 0.32 of the
    // way from bin 2 to bin 3.
    const double bin = hz / (FSampleRate / 2.0) * double(FLevels.size() - 1);
    // Stopping at the last bin but one keeps k + 1 valid; at the top frequency t becomes 1 and the
    // last bin is returned.
    const std::size_t k = std::min<std::size_t>(FLevels.size() - 2, std::size_t(std::max(0.0, bin)));
    const double t = std::clamp(bin - double(k), 0.0, 1.0);
    return FLevels[k] + (FLevels[k + 1] - FLevels[k]) * t;
}

bool TAudioVisualization2::ValuesAt(int X, int Y, int& XValue, int& YValue) {
    const RECT plot = PlotRect();
    if (X < plot.left || X >= plot.right || Y < plot.top || Y >= plot.bottom) return false;
    // Divided by the width less one, so the last column reads exactly 1; the max covers a plot one
    // pixel wide.
    const double fx = double(X - plot.left) / std::max<LONG>(1, plot.right - plot.left - 1);
    const double fy = double(Y - plot.top) / std::max<LONG>(1, plot.bottom - plot.top - 1);
    if (FVisType == 0) {
        const std::size_t frames = FSamples.size() / std::size_t(FChannels);
        XValue = int(std::lround(fx * double(frames > 0 ? frames - 1 : 0)));
        // The distance from the middle row, 1 at both edges and 0 in the centre. A quarter of the
        // way down gives 0.5, which reads as -6 dB.
        const double amplitude = std::fabs(1.0 - 2.0 * fy);
        // The inner limit avoids the logarithm of 0 in the middle row; the outer one stops the
        // reading at -100 dB.
        YValue = int(std::lround(std::max(BottomDb, 20.0 * std::log10(std::max(amplitude, 1e-9)))));
    } else {
        XValue = int(std::lround(FrequencyAt(fx)));
        YValue = int(std::lround(TopDb + (BottomDb - TopDb) * fy));
    }
    return true;
}

void TAudioVisualization2::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    int xValue = 0, yValue = 0;
    // The event is raised only inside the plot, as ValuesAt leaves the values unset elsewhere.
    if (ValuesAt(X, Y, xValue, yValue)) OnMouseMove(this, X, Y, xValue, yValue);
}

// ---------------------------------------------------------------------------------------------------
// Painting

void TAudioVisualization2::Paint() {
    if (ClientWidth() <= 0 || ClientHeight() <= 0) return;
    const RECT plot = PlotRect();
    TPixelPainter painter = BeginPicture();
    // The grid goes first so that the trace or bars cover it.
    PaintGrid(painter, plot);
    if (FVisType == 0)
        PaintWave(painter, plot);
    else if (FVisType == 1)
        PaintLine(painter, plot);
    else
        PaintBars(painter, plot);
    EndPicture();
}

void TAudioVisualization2::PaintGrid(TPixelPainter& painter, const RECT& plot) {
    const int height = plot.bottom - plot.top;
    // Levels: 0 to -100 dB every 20 dB (the wave shape: +1, 0, -1).
    const int rows = FVisType == 0 ? 2 : 5;
    for (int i = 0; i <= rows; ++i) {
        const int y = plot.top + int(std::lround(double(i) * (height - 1) / rows));
        ThickDottedHorizontal(painter, plot.left, plot.right - 1, y, GridPixel, 3);
        LeftLabel(plot, y,
                  FVisType == 0 ? (i == 0   ? "+1"
                                   : i == 1 ? "0"
                                            : "-1")
                                : std::to_string(int(TopDb) - 20 * i));
    }
    // Along the bottom: frequencies (frame numbers for the wave shape).
    std::vector<TScaleTick> ticks;
    auto measure = [&](const std::string& s) { return TextWidth(s); };
    const int width = plot.right - plot.left;
    if (FVisType == 0) {
        // At least one frame, so that an empty sound still gives the scale a length.
        const double frames = double(std::max<std::size_t>(1, FSamples.size() / std::size_t(FChannels)));
        ticks = scale_ticks::Time(0, frames, width, 1, FSampleRate, measure);
    } else {
        // The same limits as in FrequencyAt, or the labels would not match what is drawn above
        // them.
        ticks = scale_ticks::FrequencyAxis(LogAxis() ? LowestHz : 0, FSampleRate / 2.0, width, LogAxis(),
                                           measure);
    }
    BottomAxis(painter, plot, ticks, true);
}

void TAudioVisualization2::PaintWave(TPixelPainter& picture, const RECT& plot) {
    TPixelPainter painter = picture.Within(plot);
    const std::size_t frames = FSamples.size() / std::size_t(FChannels);
    if (frames == 0) return;
    const int width = plot.right - plot.left, stroke = Stroke();
    const double half = (plot.bottom - plot.top - 1) / 2.0, middle = plot.top + half;
    // +1 lands on the top row and -1 on the bottom row; louder samples are held at the edge.
    auto row = [&](float v) { return int(std::lround(middle - std::clamp(v, -1.0f, 1.0f) * half)); };
    // Counts down so that the first channel is drawn last, on top of the second. Further channels
    // are not drawn.
    for (int c = std::min(FChannels, 2) - 1; c >= 0; --c) {
        auto at = [&](std::size_t i) { return FSamples[i * std::size_t(FChannels) + std::size_t(c)]; };
        // Each column spans the values of its frames and the one before, so the trace never breaks.
        std::size_t previous = 0;
        for (int x = 0; x < width; ++x) {
            // With 1000 frames over 200 columns, column 0 covers frames 0 to 5 and column 1 frames
            // 5 to 10. With fewer frames than columns, neighbouring columns repeat a frame. The
            // min keeps the last column inside the data.
            const std::size_t last =
                std::min(frames - 1, std::size_t(double(x + 1) * double(frames) / width));
            float lo = at(previous), hi = lo;
            for (std::size_t i = previous; i <= last; ++i) {
                lo = std::min(lo, at(i));
                hi = std::max(hi, at(i));
            }
            ThickVerticalSpan(painter, plot.left + x, row(hi), row(lo) + stroke - 1, TracePixels[c]);
            previous = last;
        }
    }
}

void TAudioVisualization2::PaintLine(TPixelPainter& picture, const RECT& plot) {
    TPixelPainter painter = picture.Within(plot);
    const int width = plot.right - plot.left, height = plot.bottom - plot.top, stroke = Stroke();
    const std::uint32_t fill = ColorRefToPixel(RGB(20, 70, 30));
    // -1 marks that no column has been drawn yet.
    int previous = -1;
    for (int x = 0; x < width; ++x) {
        // The loudest bin under the column (the level between bins where a column is narrower).
        const double f0 = FrequencyAt(double(x) / width), f1 = FrequencyAt(double(x + 1) / width);
        double level = LevelAt((f0 + f1) / 2);
        const double binWidth = FSampleRate / 2.0 / double(FLevels.size() - 1);
        // Steps by one bin width so that a wide column does not jump over a peak; the middle value
        // taken above serves columns narrower than a bin.
        for (double f = f0; f < f1; f += binWidth)
            level = std::max(level, LevelAt(f));
        const double t = std::clamp((level - BottomDb) / (TopDb - BottomDb), 0.0, 1.0);
        const int y = plot.bottom - 1 - int(std::lround(t * (height - 1)));
        painter.VerticalSpan(plot.left + x, y + 1, plot.bottom - 1, fill);
        // Spans from the previous column's row to this one, which joins the line across steep
        // steps.
        ThickVerticalSpan(painter, plot.left + x, previous < 0 ? y : previous, y + stroke - 1,
                          TracePixels[0]);
        previous = y;
    }
}

void TAudioVisualization2::PaintBars(TPixelPainter& picture, const RECT& plot) {
    TPixelPainter painter = picture.Within(plot);
    const int width = plot.right - plot.left, height = plot.bottom - plot.top;
    const TColorRamp& ramp = BarRamp(FVisType);
    // A gap of at least 1 also keeps the divisor below above 0.
    const int barWidth = AtDensity(BarWidth), barGap = std::max(1, AtDensity(BarGap));
    // A plot 320 pixels wide with 3 + 1 pixels per bar holds 80 bars; a very narrow one still gets
    // one.
    const int bars = std::max(1, width / (barWidth + barGap));
    const double binWidth = FSampleRate / 2.0 / double(FLevels.size() - 1);
    for (int b = 0; b < bars; ++b) {
        // Each bar takes an equal share of the logarithmic axis, hence the same frequency ratio.
        // With 80 bars at 44100 Hz the first runs from 20 to about 21.8 Hz, far less than a bin of
        // 1024 frames, and so shows an interpolated level, while the high bars take the loudest of
        // several bins.
        const double f0 = FrequencyAt(double(b) / bars), f1 = FrequencyAt(double(b + 1) / bars);
        double level = LevelAt((f0 + f1) / 2);
        for (double f = f0; f < f1; f += binWidth)
            level = std::max(level, LevelAt(f));
        const double t = std::clamp((level - BottomDb) / (TopDb - BottomDb), 0.0, 1.0);
        // Counts pixel rows, so a level at TopDb fills the whole height and one at BottomDb draws
        // nothing.
        const int barHeight = int(std::lround(t * height));
        const int left = plot.left + b * (barWidth + barGap);
        for (int i = 0; i < barHeight; ++i) {
            // The colour follows the height in the plot, so louder bars reach further up the ramp.
            std::uint32_t pixel = ramp[std::size_t(i * 255 / std::max(1, height - 1))];
            const int y = plot.bottom - 1 - i;
            painter.HorizontalLine(left, left + barWidth - 1, y, pixel);
            if (FVisType == 4)
                painter.HorizontalLine(left, left + Stroke() - 1, y,
                                       MixPixel(pixel, 0xFFFFFF, 110)); // glass sheen
        }
        // Drawn after the body, starting at the bar's topmost row, so that it is not painted over.
        if (barHeight > 0 && FVisType != 2) // a bright cap on every look but the plain one
            ThickHorizontal(painter, left, left + barWidth - 1, plot.bottom - barHeight,
                            MixPixel(ramp[255], 0xFFFFFF, 128));
    }
}
