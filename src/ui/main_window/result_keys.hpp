#pragma once

#include <array>

#include <QObject>

#include "colour/palettes.hpp"

namespace quilvane {

class PictureBox;

// The keyboard among the 16 results, laid out 4 x 4 as on the window: the arrow keys move between
// neighbours (Home and End to the first and last), Enter or Space opens the one with the focus. Only
// the result last moved to is in the Tab chain, so Tab enters the grid there and leaves it with one
// press.
class ResultGridKeys : public QObject {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;

    // `results[k - 1]` is palette k's result; they stay the window's.
    ResultGridKeys(const std::array<PictureBox*, kPaletteCount>& results, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveTo(int palette);

    std::array<PictureBox*, kPaletteCount> results_;
    int current_ = 1;
};

} // namespace quilvane
