// TColorBox: a drop-down list of named colours, each with a 12-pixel swatch, and a last entry
// "Custom..." that holds any other colour. Setting a colour that is not in the list puts it into
// that last entry, so every value read from the settings file, whatever its bits, comes back
// unchanged from Selected(). Choosing "Custom..." with the keyboard or the mouse opens a colour
// picker; cancelling it goes back to the entry chosen before.
#pragma once

#include "core/SaverSetting.h"

#include <QComboBox>

namespace vantor {

class TColorBox : public QComboBox {
  public:
    explicit TColorBox(QWidget* parent = nullptr);

    TColor Selected() const;
    void SetSelected(TColor color);

    // The index of the "Custom..." entry.
    int CustomIndex() const { return count() - 1; }

  private:
    void SetCustom(TColor color);
    void Activated(int index);

    int committed_ = 0;
};

}  // namespace vantor
