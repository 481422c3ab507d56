#pragma once
// The splash window shown while the main window starts.
#include <QImage>
#include <QWidget>

class QLabel;

namespace km391 {

class frmSplashZintar : public QWidget {
    Q_OBJECT
public:
    explicit frmSplashZintar(QWidget* parent = nullptr);

    QLabel* lblSplash2 = nullptr;
    QWidget* imgLogo = nullptr;
    QLabel* lblSplashVer = nullptr;
    QLabel* lblNotice[2] = {nullptr, nullptr};

    // True when the logo picture came from "Icons/KM391 Image.jpg"; otherwise the drawn logo shows.
    bool logoFromFile() const { return !m_picture.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage m_picture;
};

} // namespace km391
