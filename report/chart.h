#pragma once

// The report's bar charts: their figures, their drawing, their picture and the object a
// document carries them in.

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QTextObjectInterface>

class QImage;
class QPainter;
class QRectF;
class QTextCharFormat;
class QTextDocument;

namespace heatload {

// A bar chart of the report: one bar per load or use, its figure written on it, a bar that
// the method does not calculate marked "не считается" instead.
struct ChartBar {
    QString label;
    double value = 0;
    QString figure;  // the rounded figure as the document prints it
    bool calculated = true;
};
struct BarChart {
    QString title;
    QString axisTitle;      // the value axis: quantity and unit
    QString categoryTitle;  // the axis of the bars
    QList<ChartBar> bars;
};

// The size a chart takes on the page, in millimetres: low enough that in a summary a building's
// second chart still fits on the sheet under its results and its first chart, and its appendix
// then on the next sheet whole, rather than a sheet nearly empty for the appendix's last rows.
inline constexpr double kChartWidthMm = 170;
inline constexpr double kChartHeightMm = 58;

// Draws the chart into the rectangle with vector graphics; sizes of text and lines follow
// the rectangle, so a PDF page, a printer and an image all get the same drawing.
void PaintChart(QPainter& painter, const QRectF& area, const BarChart& chart);

// The chart as a picture of the given resolution, for documents that hold images only.
QImage ChartImage(const BarChart& chart, int dotsPerInch);

// A chart travels in a document as one object character whose format carries the chart.
inline constexpr int kChartObjectType = QTextFormat::UserObject + 1;
QTextCharFormat ChartFormat(const BarChart& chart);
BarChart ChartOf(const QTextFormat& format);

// Lays out and paints the chart objects of a document, so that a PDF or a printer receives
// them as vector drawings. Install it on every document that is laid out for output.
class ChartObjectHandler final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

    // Registers a handler owned by the document with the document's layout.
    static void InstallOn(QTextDocument& document);
};

}  // namespace heatload
