// The bar charts of the report: drawing, the picture for ODT, the object a document carries.
#include "report/chart.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "report/figures.h"
#include "report/shipped_fonts.h"

namespace heatload {
namespace {

// The properties of a chart object's format.
enum ChartProperty {
    kTitle = QTextFormat::UserProperty + 1,
    kAxisTitle,
    kCategoryTitle,
    kBarLabels,
    kValues,
    kFigures,
    kCalculated,
    // The figures once more, as one text: a format's hash takes in texts but not lists, and
    // the document compares a new format in full with every one of the same hash, so that
    // without it each chart put into a long document was compared with all before it.
    kFiguresText,
};

constexpr double kMillimetresPerInch = 25.4;
// Document layout units are pixels of a 96 dpi screen unless a paint device says otherwise.
constexpr double kLayoutDpi = 96;
const QColor kBarColour(0x3a, 0x6e, 0xa5);
const QColor kGridColour(0xc8, 0xc8, 0xc8);

// A step of 1, 2 or 5 times a power of ten that divides the range into about five parts.
double TickStep(double range) {
    const double rough = range / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) return factor * power;
    }
    return 10 * power;
}

// A tick's figure with the comma, the document's minus sign and its digits grouped.
QString TickText(double value) {
    QString text = QString::number(value, 'g', 12);
    return GroupedFigure(
        text.replace(QLatin1Char('.'), QLatin1Char(',')).replace(QLatin1Char('-'), QChar(0x2212)));
}

struct Scale {
    double low;
    double high;
    double step;
};

Scale ScaleFor(const BarChart& chart) {
    double low = 0;
    double high = 0;
    for (const ChartBar& bar : chart.bars) {
        if (!bar.calculated || !std::isfinite(bar.value)) continue;
        low = std::min(low, bar.value);
        high = std::max(high, bar.value);
    }
    if (high - low <= 0) high = 1;
    const double step = TickStep(high - low);
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

QFont ChartFont(double pixels, bool bold = false) {
    QFont font = MeasuredFont(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// The parts of the drawing: the value axis with its ticks and grid, then the bars.
class ChartPainter {
  public:
    ChartPainter(QPainter& painter, const QRectF& area, const BarChart& chart)
        : p_(painter), area_(area), chart_(chart), scale_(ScaleFor(chart)), u_(area.width() / 640) {
        plot_ = QRectF(area.left() + 90 * u_, area.top() + 34 * u_, area.width() - 100 * u_,
                       area.height() - 34 * u_ - 78 * u_);
    }

    void Paint() {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing);
        p_.fillRect(area_, Qt::white);
        p_.setFont(ChartFont(14 * u_, true));
        p_.setPen(Qt::black);
        p_.drawText(QRectF(area_.left(), area_.top(), area_.width(), 28 * u_), Qt::AlignCenter,
                    chart_.title);
        ValueAxis();
        Bars();
        p_.restore();
    }

  private:
    double Y(double value) const {
        return plot_.bottom() - (value - scale_.low) / (scale_.high - scale_.low) * plot_.height();
    }

    void ValueAxis() {
        p_.setFont(ChartFont(11 * u_));
        const int ticks = static_cast<int>(std::lround((scale_.high - scale_.low) / scale_.step));
        for (int i = 0; i <= ticks; ++i) {
            const double value = scale_.low + i * scale_.step;
            const double y = Y(value);
            p_.setPen(QPen(kGridColour, 0.8 * u_));
            p_.drawLine(QPointF(plot_.left(), y), QPointF(plot_.right(), y));
            p_.setPen(Qt::black);
            // A sum of steps near zero is zero, not a trace of rounding such as 1E-17.
            const double shown = std::abs(value) < scale_.step / 1e9 ? 0 : value;
            p_.drawText(QRectF(plot_.left() - 62 * u_, y - 8 * u_, 56 * u_, 16 * u_),
                        Qt::AlignRight | Qt::AlignVCenter, TickText(shown));
        }
        p_.setPen(QPen(Qt::black, 1.2 * u_));
        p_.drawLine(plot_.bottomLeft(), plot_.topLeft());
        p_.drawLine(QPointF(plot_.left(), Y(0)), QPointF(plot_.right(), Y(0)));
        // The axis title runs upwards along the value axis, in the margin left of the ticks'
        // figures, where it may reach past the axis's ends: nothing else is drawn there, and a
        // low chart's axis is shorter than its title.
        p_.save();
        p_.translate(area_.left() + 14 * u_, plot_.center().y());
        p_.rotate(-90);
        const double length = plot_.height() + 60 * u_;
        p_.drawText(QRectF(-length / 2, -10 * u_, length, 20 * u_), Qt::AlignCenter,
                    chart_.axisTitle);
        p_.restore();
        p_.drawText(QRectF(plot_.left(), area_.bottom() - 20 * u_, plot_.width(), 18 * u_),
                    Qt::AlignCenter, chart_.categoryTitle);
    }

    void Bars() {
        const auto count = static_cast<double>(std::max<qsizetype>(chart_.bars.size(), 1));
        const double slot = plot_.width() / count;
        double left = plot_.left();
        for (const ChartBar& bar : chart_.bars) {
            Bar(bar, QRectF(left, plot_.top(), slot, plot_.height()));
            left += slot;
        }
    }

    void Bar(const ChartBar& bar, const QRectF& slot) {
        const double width = slot.width() * 0.5;
        const double x = slot.center().x() - width / 2;
        const double zero = Y(0);
        p_.setFont(ChartFont(11 * u_, true));
        p_.setPen(Qt::black);
        if (!bar.calculated) {
            p_.drawText(QRectF(slot.left(), zero - 22 * u_, slot.width(), 20 * u_), Qt::AlignCenter,
                        QStringLiteral("не считается"));
        } else {
            const double top = Y(bar.value);
            p_.fillRect(
                QRectF(QPointF(x, std::min(top, zero)), QPointF(x + width, std::max(top, zero))),
                kBarColour);
            const bool below = bar.value < 0;
            const double textTop = below ? top + 2 * u_ : top - 20 * u_;
            p_.drawText(QRectF(slot.left(), textTop, slot.width(), 18 * u_), Qt::AlignCenter,
                        bar.figure);
        }
        p_.setFont(ChartFont(10.5 * u_));
        p_.drawText(
            QRectF(slot.left() + 4 * u_, plot_.bottom() + 6 * u_, slot.width() - 8 * u_, 50 * u_),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, bar.label);
    }

    QPainter& p_;
    QRectF area_;
    const BarChart& chart_;
    Scale scale_;
    double u_;  // one unit of the drawing: a 640th of its width
    QRectF plot_;
};

QSizeF ChartSizeAt(double dotsPerInch) {
    return QSizeF(kChartWidthMm, kChartHeightMm) * (dotsPerInch / kMillimetresPerInch);
}

}  // namespace

void PaintChart(QPainter& painter, const QRectF& area, const BarChart& chart) {
    ChartPainter(painter, area, chart).Paint();
}

QImage ChartImage(const BarChart& chart, int dotsPerInch) {
    const QSize size = ChartSizeAt(dotsPerInch).toSize();
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dotsPerInch / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dotsPerInch / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), chart);
    return image;
}

QTextCharFormat ChartFormat(const BarChart& chart) {
    QTextCharFormat format;
    format.setObjectType(kChartObjectType);
    QStringList labels;
    QStringList figures;
    QVariantList values;
    QVariantList calculated;
    for (const ChartBar& bar : chart.bars) {
        labels << bar.label;
        figures << bar.figure;
        values << bar.value;
        calculated << bar.calculated;
    }
    format.setProperty(kTitle, chart.title);
    format.setProperty(kAxisTitle, chart.axisTitle);
    format.setProperty(kCategoryTitle, chart.categoryTitle);
    format.setProperty(kBarLabels, labels);
    format.setProperty(kFigures, figures);
    format.setProperty(kValues, values);
    format.setProperty(kCalculated, calculated);
    format.setProperty(kFiguresText, figures.join(QLatin1Char('\n')));
    return format;
}

BarChart ChartOf(const QTextFormat& format) {
    BarChart chart{format.stringProperty(kTitle),
                   format.stringProperty(kAxisTitle),
                   format.stringProperty(kCategoryTitle),
                   {}};
    const QStringList labels = format.property(kBarLabels).toStringList();
    const QStringList figures = format.property(kFigures).toStringList();
    const QVariantList values = format.property(kValues).toList();
    const QVariantList calculated = format.property(kCalculated).toList();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        chart.bars.append({labels.at(i), values.value(i).toDouble(), figures.value(i),
                           calculated.value(i).toBool()});
    }
    return chart;
}

QSizeF ChartObjectHandler::intrinsicSize(QTextDocument* document, int, const QTextFormat&) {
    double dpi = kLayoutDpi;
    if (const QPaintDevice* device = document->documentLayout()->paintDevice())
        dpi = device->logicalDpiY();
    return ChartSizeAt(dpi);
}

void ChartObjectHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                    const QTextFormat& format) {
    PaintChart(*painter, rect, ChartOf(format));
}

void ChartObjectHandler::InstallOn(QTextDocument& document) {
    document.documentLayout()->registerHandler(kChartObjectType, new ChartObjectHandler(&document));
}

}  // namespace heatload
