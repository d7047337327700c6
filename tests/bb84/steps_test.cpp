// Stepping through a BB84 exchange: the captions built from the run's values, where the run holds,
// that a run that holds is the same run as one that does not, and the window's "Steps", "Next", keys and caption
// band, read back from the screen.
#include "bb84/bb84_captions.h"
#include "open_window.h"
#include "protocol_host.h"
#include "support/caption_facts.h"
#include "support/widget_layout.h"
#include "toolkit/label_ink.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include "support/synthetic_keys.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kind = Bb84StepKind;

// An exchange of 32 photons as the run leaves it: bases and bits of both sides, the key rows holding
// the bits, the states sent (and resent by the station when `eve` is given).
Bb84Model exchange(const char* basesA, const char* bitsA, const char* basesB, const char* bitsB,
                   const char* eve = nullptr) {
    Bb84Model m;
    for (int i = 0; i < positionCount; ++i) {
        m.panelA.basisRow[i].symbol = basesA[i];
        m.panelA.bitRow[i].symbol = m.panelA.keyRow[i].symbol = bitsA[i];
        m.panelB.basisRow[i].symbol = basesB[i];
        m.panelB.bitRow[i].symbol = m.panelB.keyRow[i].symbol = bitsB[i];
        m.panelA.sentStates[i] = 2 * (basesA[i] - '0') + bitsA[i] - '0';
        if (eve) m.eve.resentStates[i] = eve[i] - '0';
    }
    m.eve.present = eve != nullptr;
    return m;
}

// 22 positions with the same basis: 1, 3, 4, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18, 20, 22, 23, 24, 26,
// 28, 29, 32.
const char* const basesA = "01100101110010100111010001101100";
const char* const basesB = "00101101010011100101110011001010";
const char* const bitsA = "10110011100010110100111000110101";
// B's bits with the station on the line: kept positions 3 and 4 differ from A's.
const char* const bitsBWithErrors = "10000011100010110100111000110101";
// The station's states: photons 1 and 2 resent in the rectilinear basis, 3 and 4 in the other one
// than A's, 6 in the rectilinear basis.
const char* const eveStates = "10030000000000000000000000000000";

// The bases a caption may name: which one it names is a fact in every language.
const std::vector<const char*> basisNames = {"rectilinear", "diagonal", "circular"};

// A check of `compared` of the `kept` bits, on the line of the model the check is put in.
KeyCheck checked(int kept, int compared, int differing, double intercept = 1, double noise = 0) {
    KeyCheck c;
    c.done = true;
    c.kept = kept;
    c.compared = compared;
    c.differing = differing;
    c.intercept = intercept;
    c.noise = noise;
    return c;
}

TEST(Bb84Captions, EachStepSaysWhatHappenedWithTheRunsValuesAndWhatComesNext) {
    const Bb84Model plain = exchange(basesA, bitsA, basesB, bitsA);
    const Bb84Model tapped = exchange(basesA, bitsA, basesB, bitsBWithErrors, eveStates);
    Bb84Model circular = plain;
    circular.scene.secondBasisLinear = false;
    Bb84Model none =
        exchange("00000000000000000000000000000000", bitsA, "11111111111111111111111111111111", bitsA);
    // Eve on 40 % of the photons, who let photon 2 go by; noise that turned photon 1 (state 1 to 0).
    Bb84Model partly = tapped;
    partly.eve.intercept = 0.4;
    partly.eve.resentStates[1] = -1;
    partly.eve.passed[1] = true;
    Bb84Model turned = plain;
    turned.line.noise = 0.05;
    turned.line.turned[0] = true;
    turned.panelB.bitRow[0].symbol = '0';
    const struct {
        Kind kind;
        int position;
        Bb84Model model;
        const char* text;
    } rows[] = {
        {Kind::photonSent, 1, plain, // photon 2: A's basis 1, bit 0
         "Photon 2: A sends bit 0 in the diagonal basis (state 2, polarized at 45 degrees). Next: B measures "
         "it."},
        {Kind::photonSent, 2, plain,
         "Photon 3: A sends bit 1 in the diagonal basis (state 3, polarized at 135 degrees). Next: B "
         "measures it."},
        {Kind::photonSent, 0, tapped,
         "Photon 1: A sends bit 1 in the rectilinear basis (state 1, polarized vertically). Next: Eve "
         "intercepts it."},
        {Kind::photonSent, 3, tapped,
         "Photon 4: A sends bit 1 in the rectilinear basis (state 1, polarized vertically). Next: Eve "
         "intercepts it."},
        {Kind::photonSent, 0, partly,
         "Photon 1: A sends bit 1 in the rectilinear basis (state 1, polarized vertically). Next: it reaches Eve, "
         "who measures it or lets it go by."},
        {Kind::photonPassed, 1, partly,
         "Eve lets photon 2 go by untouched: she measures only 40 % of the photons, picked at random. Next: B "
         "measures it."},
        {Kind::photonMeasured, 1, partly,
         "B measures photon 2 in the rectilinear basis: the bases differ, so B's result is random: 0. Next: "
         "photon 3."},
        {Kind::photonMeasured, 0, turned,
         "On its way the line turned photon 1 to the orthogonal state 0. B measures it in the rectilinear basis, "
         "the photon's, so B's result is certain: 0. A chose this basis too: the bit is kept, but A's is 1, an "
         "error. Next: photon 2."},
        {Kind::photonSent, 1, circular,
         "Photon 2: A sends bit 0 in the circular basis (state 2, circularly polarized clockwise). Next: B "
         "measures it."},
        {Kind::photonSent, 2, circular,
         "Photon 3: A sends bit 1 in the circular basis (state 3, circularly polarized counter-clockwise). "
         "Next: B "
         "measures it."},
        {Kind::photonSent, 4, circular, // basis 0 looks the same in either display
         "Photon 5: A sends bit 0 in the rectilinear basis (state 0, polarized horizontally). Next: B "
         "measures it."},
        {Kind::photonSent, 4, plain,
         "Photon 5: A sends bit 0 in the rectilinear basis (state 0, polarized horizontally). Next: B "
         "measures it."},
        {Kind::photonMeasured, 0, plain,
         "B measures photon 1 in the rectilinear basis: the bases agree, so B's result is certain: 1, A's "
         "bit. "
         "Next: photon 2."},
        {Kind::photonMeasured, 1, plain,
         "B measures photon 2 in the rectilinear basis: the bases differ, so B's result is random: 0. "
         "Next: photon 3."},
        {Kind::photonMeasured, 4, circular,
         "B measures photon 5 in the circular basis: the bases differ, so B's result is random: 0. "
         "Next: photon 6."},
        {Kind::photonMeasured, 31, plain,
         "B measures photon 32 in the rectilinear basis: the bases agree, so B's result is certain: 1, A's "
         "bit. "
         "Next: B announces its bases over the classical channel."},
        {Kind::photonResent, 0, tapped,
         "Eve measures photon 1 in the rectilinear basis, A's own, so she reads A's bit 1 for certain and "
         "sends B "
         "the same state 1. Next: B measures it."},
        {Kind::photonResent, 2, tapped,
         "Eve measures photon 3 in the rectilinear basis, not A's, so her result is random: 0. She sends B a "
         "new "
         "photon in state 0. Next: B measures it."},
        {Kind::photonResent, 3, tapped,
         "Eve measures photon 4 in the diagonal basis, not A's, so her result is random: 1. She sends B a "
         "new "
         "photon in state 3. Next: B measures it."},
        {Kind::photonMeasured, 0, tapped,
         "B measures photon 1 in the rectilinear basis, that of Eve's photon, so B's result is certain: 1. A "
         "chose "
         "this basis too: the bit is kept, and it matches A's. Next: photon 2."},
        {Kind::photonMeasured, 2, tapped,
         "B measures photon 3 in the diagonal basis, not that of Eve's photon, so B's result is random: 0. A "
         "chose "
         "this basis too: the bit is kept, but A's is 1, an error. Next: photon 4."},
        {Kind::photonMeasured, 3, tapped,
         "B measures photon 4 in the rectilinear basis, not that of Eve's photon, so B's result is random: "
         "0. A "
         "chose this basis too: the bit is kept, but A's is 1, an error. Next: photon 5."},
        {Kind::photonMeasured, 5, tapped,
         "B measures photon 6 in the diagonal basis, not that of Eve's photon, so B's result is random: 0. A "
         "chose this basis too: the bit is kept, and it matches A's. Next: photon 7."},
        {Kind::photonMeasured, 1, tapped,
         "B measures photon 2 in the rectilinear basis, that of Eve's photon, so B's result is certain: 0. A "
         "chose the other basis, so this bit will be dropped. Next: photon 3."},
        {Kind::basesAnnounced, positionCount, plain,
         "B has announced its bases in the open (now grey), and A has marked in red where it chose the same "
         "basis: "
         "22 of the 32 positions. Next: A tells B which positions to keep."},
        {Kind::sifted, positionCount, plain,
         "A has announced the kept positions, 22 of 32: 1, 3, 4, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18, "
         "20, 22, "
         "23, 24, 26, 28, 29, 32. A and B keep their bits there (orange) and drop the rest (grey). Next: the "
         "dropped bits leave the key rows."},
        {Kind::sifted, positionCount, none,
         "No position had the same basis on both sides: A and B keep no bit. Next: the dropped bits leave "
         "the "
         "key rows."},
        {Kind::keyLeft, positionCount, plain,
         "The key rows now hold only the kept bits: A's key and B's key are both 1110110001110101100101. "
         "Next: A "
         "picks half of the kept bits at random, and A and B compare those in the open."},
        {Kind::keyLeft, positionCount, tapped,
         "The key rows now hold only the kept bits: A's key is 1110110001110101100101, B's is "
         "1000110001110101100101. Next: A picks half of the kept bits at random, and A and B compare those in the "
         "open."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        expectCaption(bb84Caption({row.kind, row.position}, row.model), row.text, {false, basisNames});
    }

    // The check of a sample of the kept bits, with and without the station and the noise, with and without
    // errors. Where the key is accepted, the caption gives it: the kept bits that were not compared.
    const struct {
        bool eve;
        KeyCheck check;
        const char* text;
    } checks[] = {
        {false, checked(22, 11, 0),
         "A and B compared 11 of the 22 kept bits in the open, picked at random (struck through). None differ, as "
         "expected with no one on the line. They accept the key: the 11 bits not compared, 10101111011."},
        {true, checked(22, 11, 3),
         "A and B compared 11 of the 22 kept bits in the open, picked at random (struck through). 3 differ (error "
         "rate 27 %): Eve spoils a quarter of the bits she measures, so she is detected and the key is "
         "discarded."},
        {true, checked(22, 11, 0),
         "A and B compared 11 of the 22 kept bits in the open, picked at random (struck through). None differ, yet "
         "Eve was there, unseen by chance (probability (3/4)^11). They accept the key: the 11 bits not compared, "
         "10101111011."},
        {true, checked(22, 11, 0, 0.4),
         "A and B compared 11 of the 22 kept bits in the open, picked at random (struck through). None differ, yet "
         "Eve was there, unseen by chance (probability (1 - 0.4/4)^11). They accept the key: the 11 bits not "
         "compared, 10101111011."},
        {false, checked(22, 11, 2),
         "A and B compared 11 of the 22 kept bits in the open, picked at random (struck through). 2 differ (error "
         "rate 18 %), so they discard the key."},
        {false, checked(22, 11, 1, 1, 0.05),
         "A and B compared 11 of the 22 kept bits in the open, picked at random (struck through). 1 differs (error "
         "rate 9 %): noise or an eavesdropper made the errors, A and B cannot tell which, so they discard the "
         "key."},
        {false, checked(22, 11, 0, 1, 0.05),
         "A and B compared 11 of the 22 kept bits in the open, picked at random (struck through). None differ. "
         "They accept the key: the 11 bits not compared, 10101111011."},
        {false, checked(1, 1, 0),
         "A and B compared 1 of the 1 kept bit in the open, picked at random (struck through). None differ, but no "
         "bit is left for the key: \"Start\" tries again."},
        {true, checked(0, 0, 0), "With no kept bits there is nothing to compare and no key: \"Start\" tries again."},
    };
    // The sample: every other kept position, from the first.
    const int sampled[] = {1, 4, 7, 10, 12, 15, 17, 20, 23, 26, 29};
    for (const auto& c : checks) {
        SCOPED_TRACE(c.text);
        Bb84Model m = c.eve ? tapped : plain;
        m.check = c.check;
        m.check.eavesdropper = c.eve;
        for (int position : sampled)
            m.check.sampled[position - 1] = true;
        expectCaption(bb84Caption({Kind::keyChecked, positionCount}, m), c.text);
    }
    EXPECT_EQ(bb84Caption({Kind::photonSent, positionCount}, plain), "");
    EXPECT_EQ(bb84Caption({Kind::photonMeasured, -1}, plain), "");
}

// What a frame shows and where the source stands, beyond its phase, views and position.
struct Seen {
    float photonX, keySlide, lamp;
    int photonState, preset;
    bool lit, stationLit;
    std::uint32_t random;
    bool operator==(const Seen& o) const {
        return photonX == o.photonX && keySlide == o.keySlide && lamp == o.lamp &&
               photonState == o.photonState && preset == o.preset && lit == o.lit &&
               stationLit == o.stationLit && random == o.random;
    }
};

struct StepSeen {
    Bb84Step step;
    std::size_t framesSoFar;
};

// A host that records each frame and each end of a step, and holds (says it held) at every step when
// `holding`; `onStep` plays the user during a hold.
class SteppingHost : public ScriptedHost {
  public:
    SteppingHost(Bb84Model& model, RandomSource& random, bool holding)
        : ScriptedHost(model), holding_(holding) {
        onFrame = [&model, &random, this](ScriptedHost&) {
            const SceneState& s = model.scene;
            seen.push_back({s.photonX, model.panelA.keySlide, s.channelLamp, s.photonState,
                            s.analyser.colour.preset(), s.analyser.lit, model.eve.analyser.lit,
                            random.state()});
        };
    }
    bool stepFinished(const Bb84Step& step) override {
        steps.push_back({step, frames.size()});
        if (onStep) onStep(*this, step);
        return holding_;
    }
    std::vector<Seen> seen;
    std::vector<StepSeen> steps;
    std::function<void(SteppingHost&, const Bb84Step&)> onStep;

  private:
    bool holding_;
};

bool sameRows(const KeyRows& x, const KeyRows& y) {
    for (int k = 0; k < positionCount; ++k)
        for (auto row : {&KeyRows::headerRow, &KeyRows::bitRow, &KeyRows::basisRow, &KeyRows::keyRow}) {
            const KeyCell &p = (x.*row)[k], &q = (y.*row)[k];
            if (p.symbol != q.symbol || p.colour.red() != q.colour.red() ||
                p.colour.green() != q.colour.green() || p.colour.blue() != q.colour.blue())
                return false;
        }
    return true;
}

struct SeededRun {
    Bb84Model model;
    RandomSource random;
    SteppingHost host;
    SeededRun(bool eve, bool holding, double speed) : host(model, random, holding) {
        model.eve.present = eve;
        host.speedValue = speed;
    }
    void run(std::uint32_t seed) { runSeeded(model, random, host, seed); }
};

// A run that holds at every step draws the same frames, with the same values, makes the same random
// draws and leaves the same panels as the run that never holds, with the station and without. It
// holds at each photon's sending, resending (with the station) and measuring once a frame shows it,
// then at the end of the bases' announcement, of the sifting and of the blanking, and last at the check.
TEST(Bb84Stepping, AHeldRunIsTheUnheldRunWithStopsBetweenItsSteps) {
    for (bool eve : {false, true})
        for (std::uint32_t seed : {3u, 1000u, 77777u}) {
            SCOPED_TRACE(testing::Message() << (eve ? "station" : "no station") << " seed " << seed);
            SeededRun plain(eve, false, 0.5), held(eve, true, 0.5);
            plain.run(seed);
            held.run(seed);
            ASSERT_EQ(plain.host.frames.size(), held.host.frames.size());
            for (std::size_t f = 0; f < plain.host.frames.size(); ++f) {
                const RecordedFrame &p = plain.host.frames[f], &h = held.host.frames[f];
                ASSERT_TRUE(p.phase == h.phase && p.views == h.views && p.position == h.position)
                    << "frame " << f;
                // From the frame after the blank panels on: before it the source is not yet seeded.
                if (f > 0) {
                    ASSERT_TRUE(plain.host.seen[f] == held.host.seen[f]) << "frame " << f;
                }
            }
            EXPECT_EQ(plain.random.state(), held.random.state());
            EXPECT_TRUE(sameRows(plain.model.panelA, held.model.panelA));
            EXPECT_TRUE(sameRows(plain.model.panelB, held.model.panelB));
            EXPECT_EQ(plain.model.check.differing, held.model.check.differing);
            EXPECT_TRUE(held.model.check.done);

            // Where each step ended: the kinds in order, and the frame just drawn shows the step.
            const std::vector<StepSeen>& steps = held.host.steps;
            const int perPhoton = eve ? 3 : 2;
            ASSERT_EQ(steps.size(), static_cast<std::size_t>(positionCount * perPhoton + 4));
            for (int i = 0; i < positionCount; ++i) {
                SCOPED_TRACE(i);
                const Kind kinds[3] = {Kind::photonSent, eve ? Kind::photonResent : Kind::photonMeasured,
                                       Kind::photonMeasured};
                for (int k = 0; k < perPhoton; ++k) {
                    const StepSeen& s = steps[i * perPhoton + k];
                    EXPECT_EQ(s.step.kind, kinds[k]);
                    EXPECT_EQ(s.step.position, i);
                    const RecordedFrame& last = held.host.frames[s.framesSoFar - 1];
                    const Seen& shown = held.host.seen[s.framesSoFar - 1];
                    EXPECT_EQ(last.phase, 5);
                    EXPECT_EQ(last.views, viewScene);
                    EXPECT_EQ(last.position, static_cast<unsigned>(i));
                    if (kinds[k] == Kind::photonSent) {
                        EXPECT_EQ(shown.photonX, -10.0f) << "the photon at A's source";
                        EXPECT_FALSE(shown.lit);
                        EXPECT_FALSE(shown.stationLit);
                    } else if (kinds[k] == Kind::photonResent) {
                        EXPECT_TRUE(shown.stationLit);
                        EXPECT_GE(shown.photonX, eveStationX);
                        EXPECT_FALSE(shown.lit);
                    } else {
                        EXPECT_TRUE(shown.lit) << "the detector lit";
                        EXPECT_GE(shown.photonX, 4.3f);
                        // The scene's frame before it showed the detector still dark (B's random
                        // result may have a frame of its own in between, which draws no view).
                        std::size_t before = s.framesSoFar - 2;
                        while (!(held.host.frames[before].views & viewScene))
                            --before;
                        EXPECT_FALSE(held.host.seen[before].lit);
                    }
                }
            }
            const std::size_t after = positionCount * perPhoton;
            const struct {
                Kind kind;
                int phase;
                unsigned views;
            } ends[] = {{Kind::basesAnnounced, 6, viewPanelA},
                        {Kind::sifted, 10, viewPanelB | viewScene},
                        {Kind::keyLeft, 11, viewPanelA | viewPanelB},
                        {Kind::keyChecked, 11, viewPanelA | viewPanelB}};
            for (std::size_t k = 0; k < 4; ++k) {
                SCOPED_TRACE(k);
                const StepSeen& s = steps[after + k];
                EXPECT_EQ(s.step.kind, ends[k].kind);
                EXPECT_EQ(s.step.position, positionCount);
                const RecordedFrame& last = held.host.frames[s.framesSoFar - 1];
                EXPECT_EQ(last.phase, ends[k].phase);
                EXPECT_EQ(last.views, ends[k].views);
            }
            // Nothing is drawn after the blanking: the check and the end follow at once.
            EXPECT_EQ(steps[after + 2].framesSoFar, held.host.frames.size());
            EXPECT_EQ(steps[after + 3].framesSoFar, held.host.frames.size());
        }
}

// A run ended while it holds ("Return", Escape, the window closed) goes no further: no later step,
// no more draws, and no check of a key that is not whole.
TEST(Bb84Stepping, ARunEndedWhileHeldStopsThere) {
    const struct {
        Kind kind;
        int position;
        int phaseLeft; // the phase the run was in
    } cases[] = {{Kind::photonSent, 0, 5},
                 {Kind::photonResent, 4, 5},
                 {Kind::photonMeasured, 7, 5},
                 {Kind::basesAnnounced, positionCount, 6},
                 {Kind::keyLeft, positionCount, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SeededRun run(true, true, 0.5);
        std::uint32_t drawsAtEnd = 0;
        std::size_t stepsAtEnd = 0, framesAtEnd = 0;
        run.host.onStep = [&](SteppingHost& h, const Bb84Step& step) {
            if (step.kind == c.kind && step.position == c.position) {
                h.returnHeld = true;
                drawsAtEnd = run.random.state();
                stepsAtEnd = h.steps.size();
                framesAtEnd = h.frames.size();
            }
        };
        run.run(4242);
        ASSERT_NE(stepsAtEnd, 0u) << "never held there";
        EXPECT_EQ(run.host.steps.size(), stepsAtEnd);
        EXPECT_EQ(run.random.state(), drawsAtEnd);
        EXPECT_EQ(run.model.scene.phase, 12);
        EXPECT_FALSE(run.model.check.done);
        // Past the end only the closing frames that a phase draws before its first test of "Return":
        // no flight, and nothing drawn for a later position.
        for (std::size_t f = framesAtEnd; f < run.host.frames.size(); ++f) {
            const RecordedFrame& frame = run.host.frames[f];
            EXPECT_NE(frame.views, viewScene) << "a flight frame after the end, frame " << f;
            if (frame.phase == c.phaseLeft && frame.phase != 11)
                EXPECT_LE(frame.position, static_cast<unsigned>(c.position)) << "frame " << f;
            else
                EXPECT_TRUE(frame.phase == 7 || frame.phase == c.phaseLeft) << "phase " << frame.phase;
        }
    }
}

// A window whose runs are played from timeouts, as clicks and key presses arrive during a run. The
// scene is hidden while a run goes (thousands of flight frames are not drawn, to keep the tests short).
class Bb84StepsWindow : public OpenBb84Window {
  protected:
    void SetUp() override {
        OpenBb84Window::SetUp();
        framePacing::setObserver([this] {
            ++frames;
            if (onFrame) onFrame();
        });
        window->speedSlider->value(1.0);
    }
    void TearDown() override {
        Fl::remove_timeout(runAction);
        Fl::remove_idle(wakeUp);
        OpenBb84Window::TearDown();
    }
    void lightSteps(bool on) {
        window->steps.stepsButton->value(on);
        window->steps.stepsButton->do_callback();
    }
    void lightEve() {
        window->eveButton->value(1);
        window->eveButton->do_callback();
    }
    void start() {
        window->scene->hide();
        window->startButton->take_focus();
        pressKey(window, ' '); // "Start", from the keyboard
        Fl::remove_timeout(runAction);
    }
    bool holding() const { return window->steps.nextButton->active(); }

    // Runs the action from the event loop after the delay. The toolkit's wait does not return for a
    // timeout as it does for an event, so each action also ends that wait with a passing idle call.
    static void wakeUp(void*) { Fl::remove_idle(wakeUp); }
    static void runAction(void* data) {
        auto* action = static_cast<std::function<void()>*>(data);
        (*action)();
        delete action;
        if (!Fl::has_idle(wakeUp)) Fl::add_idle(wakeUp);
    }
    void later(double seconds, std::function<void()> action) {
        Fl::add_timeout(seconds, runAction, new std::function<void()>(std::move(action)));
    }
    // Runs the action at the run's next hold.
    void whenHeld(std::function<void()> action) {
        if (holding())
            action();
        else
            later(0.01, [this, action] { whenHeld(action); });
    }

    int frames = 0;
    std::function<void()> onFrame;
};

// With "Eve" and "Steps" lit a run holds after each photon's sending, resending and measuring, and
// after the bases' announcement, the sifting and the blanking: no frame is drawn while it holds, the
// caption tells the step with this run's values, the keyboard is on "Next", and Right, Space or "Next"
// lets it go on. After the check the run ends with the verdict's caption shown and the keyboard still on
// "Next".
TEST_F(Bb84StepsWindow, HeldAtEveryStepUntilNextWithTheStepsCaption) {
    lightEve();
    lightSteps(true);
    EXPECT_TRUE(window->steps.captionGround->visible());
    EXPECT_TRUE(window->steps.nextButton->visible());
    EXPECT_EQ(window->steps.captionText(), bb84StepsHint());
    int holds = 0;
    std::vector<int> framesDuringHold;
    std::function<void(int)> nextHold;
    std::function<void()> atHold = [&] {
        const int before = frames;
        later(0.03, [&, before] {
            framesDuringHold.push_back(frames - before);
            const int k = holds++;
            const Kind perPhoton[3] = {Kind::photonSent, Kind::photonResent, Kind::photonMeasured};
            const Kind after[3] = {Kind::basesAnnounced, Kind::sifted, Kind::keyLeft};
            const Bb84Step step =
                k < 96 ? Bb84Step{perPhoton[k % 3], k / 3} : Bb84Step{after[k - 96], positionCount};
            EXPECT_EQ(window->steps.captionText(), bb84Caption(step, model())) << "hold " << k;
            EXPECT_EQ(Fl::focus(), window->steps.nextButton) << "hold " << k;
            const int way = k % 3;
            if (way == 0) pressKey(window, FL_Right);
            if (way == 1) pressKey(window, ' ');
            if (way == 2) window->steps.nextButton->do_callback();
            const int pressedAt = frames;
            later(0.01, [&, pressedAt] { nextHold(pressedAt); });
        });
    };
    // The next hold comes after a frame: on a busy machine the toolkit can run this check before the
    // run has returned from the wait of the hold just let go, which is then still "held".
    nextHold = [&](int pressedAt) {
        if (holding() && frames != pressedAt)
            atHold();
        else
            later(0.01, [&, pressedAt] { nextHold(pressedAt); });
    };
    whenHeld(atHold);
    start();

    EXPECT_EQ(holds, 99);
    ASSERT_EQ(framesDuringHold.size(), 99u);
    for (int k = 0; k < 99; ++k)
        EXPECT_EQ(framesDuringHold[k], 0) << "hold " << k;
    EXPECT_TRUE(model().check.done);
    EXPECT_EQ(window->steps.captionText(), bb84Caption({Kind::keyChecked, positionCount}, model()));
    EXPECT_FALSE(window->steps.nextButton->active());
    EXPECT_TRUE(window->startButton->active());
    EXPECT_TRUE(window->eveButton->active());
    EXPECT_EQ(Fl::focus(), window->steps.nextButton)
        << "the keyboard is left on " << (Fl::focus() ? Fl::focus()->label() : "nothing");
}

// Putting "Steps" out during a hold lets the rest of the run go on unheld, as designed; lighting it
// again during the run holds it at the next end of a step. "Stop" lit during a hold keeps the run
// where it is even when "Next" is pressed, until "Stop" goes out.
TEST_F(Bb84StepsWindow, StepsOutReleasesTheRunStepsLitHoldsItAgainAndStopStillStops) {
    lightSteps(true);
    int holds = 0, framesWhileStopped = -1;
    Bb84Step secondHold{Kind::photonSent, -1};
    std::string secondCaption;
    whenHeld([&] {
        ++holds;
        // "Stop", then "Next": the run stays until "Stop" goes out.
        later(0.01, [&] {
            const int before = frames;
            later(0.02, [&] { window->steps.nextButton->do_callback(); });
            later(0.08, [&, before] {
                framesWhileStopped = frames - before;
                window->stopButton->value(0);
            });
            window->stopButton->value(1);
            window->stopButton->do_callback(); // waits here while lit
            // Then the first photon is on its way: "Steps" out.
            lightSteps(false);
            EXPECT_FALSE(window->steps.captionGround->visible());
            EXPECT_FALSE(window->steps.nextButton->visible());
        });
    });
    bool relit = false;
    onFrame = [&] {
        if (relit || model().scene.phase != 6 || model().scene.currentPosition != 3) return;
        relit = true;
        lightSteps(true);
        whenHeld([&] {
            ++holds;
            secondHold = {model().scene.phase == 6 ? Kind::basesAnnounced : Kind::photonSent, positionCount};
            secondCaption = window->steps.captionText();
            lightSteps(false);
        });
    };
    start();
    EXPECT_EQ(framesWhileStopped, 0);
    EXPECT_EQ(holds, 2);
    EXPECT_EQ(secondHold.kind, Kind::basesAnnounced)
        << "the next end of a step after photon 4's announcement";
    EXPECT_EQ(secondCaption, bb84Caption({Kind::basesAnnounced, positionCount}, model()));
    EXPECT_TRUE(model().check.done);
    EXPECT_EQ(model().scene.phase, 12);
}

// "Return" and Escape end a held run at once, as they end a run that goes: the window goes back to
// the menu, the run returns, and no key is checked.
TEST_F(Bb84StepsWindow, ReturnOrEscapeDuringAHoldEndsTheRun) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Return");
        if (escape) {
            openBb84Demo(nullptr, nullptr);
            window = windowRegistry::currentBb84Window;
            showAndWait(window);
            window->speedSlider->value(1.0);
        }
        lightSteps(true);
        int framesAtEnd = -1;
        whenHeld([&] {
            // Held at photon 1's sending: "Next", then the end at its measurement.
            window->steps.nextButton->do_callback();
            later(0.01, [&] {
                whenHeld([&] {
                    framesAtEnd = frames;
                    if (escape)
                        pressKey(window, FL_Escape);
                    else
                        window->returnButton->do_callback();
                });
            });
        });
        start();
        EXPECT_FALSE(window->shown());
        EXPECT_FALSE(window->runInProgress());
        EXPECT_NE(model().panelB.bitRow[0].symbol, ' ') << "photon 1 was measured";
        EXPECT_EQ(model().panelA.sentStates[1], -1) << "photon 2 was sent";
        EXPECT_FALSE(model().check.done);
        // Only the frames a run cut short by "Return" draws on its way out: the end of photon 1's
        // flight, and the key rows filled before the slide sees "Return".
        EXPECT_EQ(frames - framesAtEnd, 3) << "the run went on after the end";
        frames = 0;
    }
}

// Every caption of whole runs, with the station and without, on a line with and without noise, in
// either display of basis 1, fits the band's three lines: none is cut short.
TEST_F(Bb84StepsWindow, EveryCaptionOfARunFitsTheBand) {
    lightSteps(true);
    std::size_t longest = 0, shown = 0, expected = 0;
    const struct {
        bool eve;
        double intercept, noise;
    } lines[] = {{false, 1, 0}, {true, 1, 0}, {true, 0.4, 0.1}, {false, 1, 0.1}};
    for (const auto& line : lines)
        for (bool linear : {true, false})
            for (std::uint32_t seed : {11u, 2024u, 31337u}) {
                SeededRun run(line.eve, false, 1.0);
                run.model.eve.intercept = line.intercept;
                run.model.line.noise = line.noise;
                run.model.scene.secondBasisLinear = linear;
                std::vector<std::string> captions;
                run.host.onStep = [&](SteppingHost&, const Bb84Step& step) {
                    captions.push_back(bb84Caption(step, run.model));
                };
                run.run(seed);
                expected += 32 * (line.eve ? 3 : 2) + 4;
                for (const std::string& caption : captions) {
                    longest = std::max(longest, caption.size());
                    window->steps.showCaption(*window, caption);
                    EXPECT_EQ(window->steps.captionText(), caption);
                    ++shown;
                }
            }
    EXPECT_EQ(shown, expected);
    EXPECT_GT(longest, 200u) << "some captions fill the band";
}

// "Next" and its black ground right of the caption's lines, at the design's size and at the smallest
// window: shown with the band, "Next" inactive until a run holds, and gone with "Steps" out. (The band
// itself is checked with the other demonstrations' in tests/shell/caption_band_test.cpp.)
TEST_F(Bb84StepsWindow, NextOnBlackRightOfTheCaptionAndGoneWithStepsOut) {
    Bb84Model tapped = exchange(basesA, bitsA, basesB, bitsBWithErrors, eveStates);
    const std::string caption = bb84Caption({Kind::photonMeasured, 3}, tapped);
    for (auto [w, h] : {std::pair<int, int>{1024, 768}, std::pair<int, int>{872, 654}}) {
        SCOPED_TRACE(w);
        resizeAndSettle(*window, w, h);
        const double s = window->placement().scale;
        const int ox = window->placement().offsetX;
        Fl::focus(nullptr);
        lightSteps(true);
        window->steps.showCaption(*window, caption);
        const Pixels lit = grabFromScreen(window);

        const Fl_Box* band = window->steps.captionGround;
        EXPECT_EQ(window->nextGround->x(), fit::scaled(779, s, ox));
        EXPECT_GE(window->nextGround->x(), band->x() + band->w())
            << "the caption's lines end left of \"Next\"";
        EXPECT_EQ(window->nextGround->x() + window->nextGround->w(), fit::scaled(881, s, ox));
        // "Next" on black, shown though inactive until a run holds.
        const Fl_Button* next = window->steps.nextButton;
        const Fl_Box* ground = window->nextGround;
        EXPECT_TRUE(next->visible());
        EXPECT_FALSE(next->active());
        EXPECT_GE(next->x(), ground->x());
        EXPECT_LE(next->x() + next->w(), ground->x() + ground->w());
        EXPECT_EQ(lit.count(ground->x(), ground->y(), ground->w(), next->y() - ground->y(), {0, 0, 0}, 4),
                  ground->w() * (next->y() - ground->y()));

        lightSteps(false);
        EXPECT_FALSE(window->nextGround->visible());
        EXPECT_FALSE(next->visible());
    }
}

} // namespace
