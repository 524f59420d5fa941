/*
 * Turns edits made by hand into steps on a QUndoStack. Fills and tidies first work out their cell
 * changes against the design without writing to it; pushing the step makes the stack call redo,
 * which writes them through Apply and emits cellsChanged. A stroke pushes a step for each cell as
 * it is reached, and the steps with the same serial merge into one. StrokeTo does nothing before
 * BeginStroke, and a fill, a tidy or a new history ends the stroke under way.
 */
#include "design_view/design_editor.hpp"

#include <string_view>

#include <QUndoCommand>
#include <QUndoStack>

#include "chart/chart_page.hpp"

namespace quilvane {

namespace {
constexpr int kStrokeStep = 1; // the id under which a stroke's cells merge into one step

// One undoable set of cell changes, played forward or backward through the editor. The reference
// to the editor holds because the stack that owns the steps is the editor's child.
class EditStep : public QUndoCommand {
public:
    EditStep(DesignEditor& editor, const QString& text, CellChanges changes, int stroke)
        : QUndoCommand(text), editor_(editor), changes_(std::move(changes)), stroke_(stroke) {}

    void redo() override { editor_.Apply(changes_, true); }
    void undo() override { editor_.Apply(changes_, false); }
    // The stack never merges commands with id -1. Strokes all share one id, so mergeWith gets
    // asked and the serial decides there.
    [[nodiscard]] int id() const override { return stroke_ != 0 ? kStrokeStep : -1; }

    // A stroke grows by one cell at a time, each pushed and merged into the stroke's step.
    bool mergeWith(const QUndoCommand* other) override {
        // The stack calls this just for commands of equal id, so the cast relies on no other class
        // pushing under kStrokeStep.
        const auto* next = static_cast<const EditStep*>(other);
        if (next->stroke_ != stroke_) {
            return false;
        }
        // The stack has already run the newer step's redo, so its cells are set and the record
        // alone needs joining. The text follows the count: "paint 1 cell" becomes "paint 2 cells".
        changes_.insert(changes_.end(), next->changes_.begin(), next->changes_.end());
        setText(EditStepText("paint", static_cast<int>(changes_.size())));
        return true;
    }

private:
    DesignEditor& editor_;
    CellChanges changes_;
    int stroke_;
};
} // namespace

// A verb other than "fill" gives the wording for painting.
QString EditStepText(const char* verb, int cells) {
    // Whole phrases, so that each language puts the count and the verb in its own order.
    if (std::string_view(verb) == "fill") {
        return cells == 1 ? DesignEditor::tr("fill %n cell", nullptr, cells)
                          : DesignEditor::tr("fill %n cells", nullptr, cells);
    }
    return cells == 1 ? DesignEditor::tr("paint %n cell", nullptr, cells)
                      : DesignEditor::tr("paint %n cells", nullptr, cells);
}

DesignEditor::DesignEditor(std::function<ColourGrid*()> design, QObject* parent)
    : QObject(parent), design_(std::move(design)), history_(new QUndoStack(this)) {
    history_->setObjectName(QStringLiteral("designHistory"));
}

void DesignEditor::Apply(const CellChanges& changes, bool forward) {
    ColourGrid* design = Design();
    if (design == nullptr) {
        return;
    }
    if (forward) {
        ApplyAfter(*design, changes);
    } else {
        ApplyBefore(*design, changes);
    }
    emit cellsChanged();
}

void DesignEditor::Push(const QString& text, CellChanges changes) {
    // An edit that changes nothing leaves no step behind.
    if (!changes.empty()) {
        history_->push(new EditStep(*this, text, std::move(changes), 0));
    }
}

void DesignEditor::BeginStroke(int colour) {
    colour_ = colour;
    stroke_ = ++lastStroke_;
}

void DesignEditor::StrokeTo(int cell) {
    const ColourGrid* design = Design();
    if (stroke_ == 0 || design == nullptr) {
        return;
    }
    CellChanges one;
    // Earlier cells of the stroke are already written to the design by their own redo, so a fresh,
    // empty list is enough here; when AddToStroke reports false, nothing is pushed.
    if (AddToStroke(one, *design, cell, colour_)) {
        history_->push(new EditStep(*this, EditStepText("paint", 1), std::move(one), stroke_));
    }
}

void DesignEditor::EndStroke() {
    stroke_ = 0;
}

void DesignEditor::Fill(int cell, int colour) {
    EndStroke();
    if (const ColourGrid* design = Design()) {
        const CellPlace place = PlaceOfCell(cell);
        CellChanges changes = FillRegion(*design, place.row, place.column, colour);
        // Counted before the changes are moved from, as the order in which a call's arguments are
        // evaluated is not fixed.
        const int count = static_cast<int>(changes.size());
        Push(EditStepText("fill", count), std::move(changes));
    }
}

void DesignEditor::TidyIsolated() {
    EndStroke();
    if (const ColourGrid* design = Design()) {
        // Qualified because the member function of the same name hides the free one.
        CellChanges changes = quilvane::TidyIsolated(*design);
        const int count = static_cast<int>(changes.size());
        Push(count == 1 ? tr("tidy %n isolated cell", nullptr, count)
                        : tr("tidy %n isolated cells", nullptr, count),
             std::move(changes));
    }
}

void DesignEditor::StartNewHistory() {
    EndStroke();
    history_->clear();
    history_->setClean();
}

bool DesignEditor::HasUnsavedEdits() const {
    // Clean is a position in the history, so undoing back to the saved step counts as saved again.
    return !history_->isClean();
}

void DesignEditor::MarkSaved() {
    history_->setClean();
}

} // namespace quilvane
