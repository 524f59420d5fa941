#pragma once

#include <QString>
#include <QWidget>

#include "colour/colour_set.hpp"
#include "colour/grids.hpp"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace quilvane {

class PictureBox;

// The main window's strip for a colour set of the user's own, below the window's first controls and
// shown only while a set is open: the set's name and size, how many of its colours a design may take,
// whether they are matched as the eye sees them, and the result converted with the colours chosen from it
// beside the best palette's error.
class ColourSetPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 92;

    explicit ColourSetPanel(QWidget* parent);

    // The set now open: its name and size; the last result goes.
    void ShowSet(const ColourSet& set);
    // 1..15, what the user chose; 15 until then.
    [[nodiscard]] int MaxColours() const;
    void SetMaxColours(int colours);
    // How the set's colours are matched: "Perceptual match" ticked or not, remembered across runs.
    [[nodiscard]] MatchDistance Distance() const;

    // While the colours are being chosen.
    void ShowChoosing();
    // A design in the chosen colours, its error and the best built-in palette's.
    void ShowResult(const ColourGrid& design, const OwnPalette& colours, double error, int bestPalette,
                    double bestError);
    // No result yet: before the first conversion with this set.
    void ShowNoResult();

    [[nodiscard]] PictureBox* picOwnColours() const { return result_; }

signals:
    void maxColoursChanged(int colours);
    // The user ticked or cleared "Perceptual match".
    void distanceChanged();
    // A click on the result.
    void resultClicked();

private:
    QLabel* setName_ = nullptr;
    QSpinBox* maxColours_ = nullptr;
    QCheckBox* perceptual_ = nullptr;
    PictureBox* result_ = nullptr;
    QLabel* error_ = nullptr;
};

} // namespace quilvane
