#pragma once

#include <QWidget>

namespace zep {

// The borderless window shown while the program starts: a picture and the version.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);
};

} // namespace zep
