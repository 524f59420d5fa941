#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "design/design_edits.hpp"

class QUndoStack;

namespace quilvane {

// Changes to the shown design made by hand, each user action one step of an undo history: a stroke of
// painted cells, a fill, a tidy of isolated cells. The design itself lives elsewhere and is reached
// through `design`, which gives null while there is none; every change to it is told by cellsChanged.
class DesignEditor : public QObject {
    Q_OBJECT
public:
    DesignEditor(std::function<ColourGrid*()> design, QObject* parent);

    [[nodiscard]] QUndoStack* History() const { return history_; }
    [[nodiscard]] ColourGrid* Design() const { return design_ ? design_() : nullptr; }

    // A stroke: each cell it reaches takes `colour` at once, and the whole stroke is one step.
    // Precondition: colour 1..15, cells 1..1024.
    void BeginStroke(int colour);
    void StrokeTo(int cell);
    void EndStroke();
    [[nodiscard]] bool Stroking() const { return stroke_ != 0; }

    // The region of cell's colour joined to it, filled with `colour`.
    void Fill(int cell, int colour);
    // Each isolated cell to its neighbours' most common colour, as one step.
    void TidyIsolated();

    // A design opened afresh: no steps to undo or redo, and nothing unsaved.
    void StartNewHistory();
    [[nodiscard]] bool HasUnsavedEdits() const;
    void MarkSaved();

    // Used by the steps: sets the cells, then tells.
    void Apply(const CellChanges& changes, bool forward);

signals:
    void cellsChanged();

private:
    void Push(const QString& text, CellChanges changes);

    std::function<ColourGrid*()> design_;
    QUndoStack* history_ = nullptr;
    int colour_ = 1;
    int stroke_ = 0;     // the serial of the stroke under way, 0 for none
    int lastStroke_ = 0; // strokes are told apart by serial, so one never merges into the one before
};

// How a step is named in the menu after "Undo" and "Redo": "paint 12 cells", "fill 1 cell".
QString EditStepText(const char* verb, int cells);

} // namespace quilvane
