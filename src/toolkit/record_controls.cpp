/*
 * Runs the seed box, the Save button and the notice of a demonstration window. build() must come
 * first, since place() and runStarts() use the widgets unchecked. runStarts() bars saving until
 * runFinished() is called. save() then goes from the folder chooser through the run's record and
 * the window's pixels to the files, and reports the outcome in the notice.
 */
#include "toolkit/record_controls.h"

#include "toolkit/demo_window.h"
#include "toolkit/folder_chooser.h"
#include "toolkit/png_image.h"
#include "toolkit/run_records.h"
#include "toolkit/translation.h"
#include "toolkit/typefaces.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <ctime>

void RecordControls::build(ScaledWindow& window, const Layout& layout, std::function<RunRecord()> lastRun) {
    window_ = &window;
    layout_ = layout;
    lastRun_ = std::move(lastRun);

    // Black on white in a box of its own, whatever the window's colour around it.
    seedBox = new Fl_Box(layout.seed.x, layout.seed.y, layout.seed.w, layout.seed.h, "");
    seedBox->box(FL_BORDER_BOX);
    seedBox->color(FL_WHITE);
    seedBox->labelcolor(FL_BLACK);
    seedBox->labelfont(FL_HELVETICA);
    seedBox->labelsize(layout.seedSize);
    seedBox->hide();

    saveButton = new Fl_Button(layout.save.x, layout.save.y, layout.save.w, layout.save.h, tr("Save"));
    saveButton->labelfont(FL_HELVETICA_BOLD);
    saveButton->labelsize(layout.saveSize);
    saveButton->shortcut(FL_CTRL + 's');
    // The button keeps this object's address, so the object must stay where it is as long as the
    // button can fire.
    saveButton->callback(saveCallback, this);
    buildNotice();
}

void RecordControls::buildNotice() {
    const Box& b = layout_.notice;
    notice = new Fl_Box(b.x, b.y, b.w, b.h, "");
    notice->box(FL_BORDER_BOX);
    notice->color(FL_WHITE);
    notice->labelfont(FL_HELVETICA_BOLD);
    notice->labelsize(noticeSize);
    notice->labelcolor(FL_BLACK);
    notice->align(FL_ALIGN_INSIDE);
    notice->hide();
}

void RecordControls::place(const Layout& layout) {
    // Kept because runStarts() later takes the seed's label size from the layout now in force.
    layout_ = layout;
    const Box boxes[3] = {layout.seed, layout.save, layout.notice};
    Fl_Widget* widgets[3] = {seedBox, saveButton, notice};
    for (int n = 0; n < 3; ++n)
        window_->setDesignBox(widgets[n], boxes[n].x, boxes[n].y, boxes[n].w, boxes[n].h);
    const bool large = window_->largeTexts();
    notice->align(large ? FL_ALIGN_INSIDE | FL_ALIGN_WRAP : FL_ALIGN_INSIDE);
    seedBox->labelfont(large ? narrowFace : FL_HELVETICA);
    saveButton->labelfont(large ? narrowBoldFace : FL_HELVETICA_BOLD);
    window_->setDesignLabelSize(seedBox, layout.seedSize);
    window_->setDesignLabelSize(saveButton, layout.saveSize);
    window_->setDesignLabelSize(notice, noticeSize);
}

void RecordControls::runStarts(std::uint32_t seed) {
    finished_ = false;
    dismissNotice();
    // The label must be copied: the string seedText() returns is gone at the end of this
    // statement.
    seedBox->copy_label(seedText(seed).c_str());
    seedBox->show();
    window_->setDesignLabelSize(seedBox, layout_.seedSize); // the new text fitted at the window's scale
    seedBox->redraw();
}

void RecordControls::showNotice(const std::string& text, bool failure) {
    // Before build() there is no notice, and the call does nothing.
    if (!notice) return;
    notice->copy_label(text.c_str());
    notice->labelcolor(failure ? FL_DARK_RED : FL_BLACK);
    notice->show();
    window_->setDesignLabelSize(notice, noticeSize);
    notice->redraw();
}

void RecordControls::dismissNotice() {
    if (!notice || !notice->visible()) return;
    notice->hide();
    window_->redraw(); // what the notice lay over
}

bool RecordControls::eventSeen(int event) {
    if (!notice || !notice->visible()) return false;
    if (event == FL_KEYBOARD) {
        dismissNotice();
        // The key is reported as unused, so it still has its ordinary effect; only a click on the
        // notice itself is used up.
        return false;
    }
    if (event == FL_PUSH) {
        const bool onNotice = Fl::event_inside(notice);
        dismissNotice();
        return onNotice;
    }
    return false;
}

void RecordControls::saveCallback(Fl_Widget*, void* data) {
    static_cast<RecordControls*>(data)->save();
}

void RecordControls::save() {
    // In a window that is not a DemoWindow this is null, and both the check for a run in progress
    // and the InUse hold are skipped.
    auto* demo = dynamic_cast<DemoWindow*>(window_);
    if (!finished_ || !lastRun_ || (demo && demo->runInProgress())) {
        showNotice(nothingToSaveText(), false);
        return;
    }
    std::optional<DemoWindow::InUse> inUse;
    if (demo) inUse.emplace(*demo);
    const std::optional<std::string> folder = folderChooser().chooseFolder(startFolder());
    // A cancelled choice, or a window no longer shown once the chooser returns, ends the save
    // without a notice.
    if (!folder || !window_->shown()) return;

    // An earlier notice is hidden before the pixels are read, or it would appear in the saved
    // picture.
    dismissNotice();
    const RunRecord record = lastRun_();
    const std::string name = recordName(record.demonstration, std::time(nullptr), record.seed);
    const std::vector<std::uint8_t> pixels = windowPixels(*window_);
    const std::optional<std::string> png = encodePng(pixels, window_->w(), window_->h());
    if (!png) {
        showNotice(formatted(tr("The picture of the window could not be made; nothing was saved in the folder %s."),
                             folder->c_str()),
                   true);
        return;
    }
    const SaveOutcome outcome = saveRecords(*folder, name, record.csv, *png);
    showNotice(outcome.message, !outcome.saved);
}

namespace {

// A parent's redraw does not draw its child windows, so each visible one is marked here. The
// recursion also reaches those nested inside plain groups.
void redrawViews(Fl_Group& group) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        if (child->as_window() && child->visible()) child->redraw();
        if (Fl_Group* inner = child->as_group()) redrawViews(*inner);
    }
}

} // namespace

std::vector<std::uint8_t> windowPixels(Fl_Window& window) {
    // A dialog that has just gone leaves exposures behind: handle them, then draw everything again.
    XSync(fl_display, False);
    // Callbacks can run here, before the redraw is requested.
    Fl::check();
    window.redraw();
    redrawViews(window);
    Fl::flush();
    // Waits until the X server has carried out the drawing just sent, so that the read below sees
    // the finished picture.
    XSync(fl_display, False);
    // fl_read_image reads from the current window, which the flush may have left at one of the
    // views.
    window.make_current();
    std::vector<std::uint8_t> rgb;
    if (uchar* read = fl_read_image(nullptr, 0, 0, window.w(), window.h())) {
        // Three bytes a pixel: a window of 800 by 600 gives 1,440,000. The buffer was allocated by
        // fl_read_image and is freed here; when the read fails, the result stays empty.
        rgb.assign(read, read + static_cast<std::size_t>(window.w()) * window.h() * 3);
        delete[] read;
    }
    return rgb;
}
