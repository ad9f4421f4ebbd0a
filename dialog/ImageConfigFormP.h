// TDistributeConfigForm: the settings dialog, the main window of settings mode. It shows the
// saver's title, credits and banner, lets the user edit the user-editable settings on two pages
// (picture fitting and order, background colour, interval, transition speed, music, captions,
// exit conditions), shows the readme on a third, and on "&OK" copies its controls into
// `Settings` and saves the settings file.
//
// The window is laid out by hand at fixed places in a fixed-size client area, as its form
// describes, so the components are plain members named by role and kind. It reads and writes
// only the in-memory `Settings`; nothing changes there before "&OK". When the save will go to
// the user's own settings file rather than the file that was read, a line above the footer says
// so. A save that fails leaves the file as it was, says why in a message over the pages and
// keeps the dialog open, so the user's choices are not lost unseen.
#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace vantor {

class TColorBox;
class TLinkLabel;
class TMessagePanel;

class TDistributeConfigForm : public QDialog {
  public:
    explicit TDistributeConfigForm(QWidget* parent = nullptr);

    // Fills the window from Settings; runs once, when the window is first shown.
    void FormShow();
    // Controls into Settings, SaveSettings, close; on a failed save a message inside the
    // window instead (TMessagePanel says why it is not a window of its own).
    void _BtnOKClick();
    // Closes the window; nothing is saved.
    void Button1Click();
    // Which exit check boxes can be used: the three events only while neither "show cursor"
    // nor "only Esc" is checked.
    void ShowCursorCheckClick();
    // Opens the clicked label's hint with the desktop's URL handler.
    void _TextWebsiteClick(TLinkLabel* sender);
    // Opens Build_BannerURL when it is not empty.
    void BannerImageClick();

    // The address behind the "Powered by" footer.
    static const char* const BuilderWebsite;

    QFrame* Shape1;
    TLinkLabel* BannerImage;
    QLabel* title_label;
    TLinkLabel* AuthorLabel;
    TLinkLabel* WebsiteLabel;
    QTabWidget* PageControl1;
    QPushButton* _BtnOK;
    QPushButton* Button1;
    QLabel* _Text2vantor;
    TLinkLabel* _TextWebsite;
    // Above the footer: where "&OK" will save when that is not the file that was read (the
    // program's own file is missing or read-only, so the user gets a file of their own).
    QLabel* SaveTargetLabel;

    QWidget* TabSheet1;
    QGroupBox* FlatGroupBox1;
    QRadioButton* OptimizationRadio;
    QRadioButton* OriginalRadio;
    QRadioButton* StretchRadio;
    QGroupBox* FlatGroupBox2;
    QRadioButton* NormalizeRadio;
    QRadioButton* RandomizeRadio;
    QRadioButton* IntelliRadio;
    QGroupBox* FlatGroupBox5;
    QLabel* Label5;
    TColorBox* BackcolorCb;
    QLabel* Label6;
    QSpinBox* IntervalEdit;
    QLabel* Label7;
    QSpinBox* SpeedEdit;
    QCheckBox* PlayMusicCheck;
    QCheckBox* CaptionCheck;

    QWidget* TabSheet4;
    QGroupBox* FlatGroupBox6;
    QCheckBox* MouseMoveCheck;
    QCheckBox* MousePressCheck;
    QCheckBox* KeyboardCheck;
    QCheckBox* ShowCursorCheck;
    QCheckBox* EscKeyCheck;

    QWidget* TabSheet2;
    QPlainTextEdit* memo1;

    // Why a save failed, over the pages until closed; made on the first failure.
    TMessagePanel* SaveErrorPanel = nullptr;

    // Closes the save error when it is up; else closes the window (Esc, the close button).
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void CreateHeader();
    void CreateOptionsPage();
    void CreateExitPage();
    void CreateReadmePage();
    void CreateFooter();
    void LoadReadme();
    void ShowLinks();
    void ShowBanner();
    void ShowSaveTarget();
    void ControlsToSettings();
    void ReportSaveError(const QString& error);

    bool shown_ = false;
};

}  // namespace vantor
