#pragma once

#include <QAbstractSpinBox>

namespace ledgora::ui {

// The little arrows beside the header date. Its value mirrors the date as
// year × 10⁴ + month × 100 + day; a click reports the direction and changes nothing itself.
class DateStepper : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit DateStepper(QWidget* parent = nullptr);

    qint64 value() const { return value_; }
    void setValue(qint64 value) { value_ = value; }

    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void stepped(int steps);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    qint64 value_ = 0;
};

}  // namespace ledgora::ui
