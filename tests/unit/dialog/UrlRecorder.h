// Stands in for the browser and the mail program: records every address that the desktop's URL
// handler is asked to open, for as long as it lives (QDesktopServices' per-scheme hook).
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace vantortest {

class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    UrlRecorder();
    ~UrlRecorder() override;
    QStringList opened;
  public slots:
    void open(const QUrl& url);
};

}  // namespace vantortest
