// THintPauseStyle: the application's style with a shorter pause before a hint (tool tip)
// appears. Qt asks the style for that pause, so the style is where it is set; everything else
// is the platform's own style, created afresh by name.
#pragma once

#include <QProxyStyle>

namespace vantor {

class THintPauseStyle : public QProxyStyle {
  public:
    THintPauseStyle(const QString& baseStyle, int pauseMs);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

    // Makes the running application's hints appear after pauseMs, once per application.
    static void Install(int pauseMs);

  private:
    int pauseMs_;
};

}  // namespace vantor
