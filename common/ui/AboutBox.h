#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zq7 {

// The About box both programs share: the picture, the product line, the home-page address (a
// click opens exactly the text shown) and a Close button. Fixed size, no minimise or maximise;
// it opens centred on the window it was opened from.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kHomePage = "https://www.example.org/zq7";

    explicit AboutBox(const QString& productLine, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* Image1;
    QLabel* Label1;
    QLabel* lblHomePage;
    QPushButton* btnClose;
};

}  // namespace zq7
