#pragma once

class QPrinter;
class QWidget;

namespace ledgora::ui {

// The print settings the windows share for the run: one printer, made on first use with its
// margins at the edges of its printable area, so that a paper size or a printer chosen for the
// list is there for the chart too, and the other way round. It lives as long as the application.
QPrinter& sharedPrinter();

// Sets the printer's margins to the edges of its printable area, so a page uses all of the
// paper that the device can print on, and makes the painter's origin the top-left corner of that
// area. Call it on the shared printer before the print dialog: the user may still change margins
// there.
void setMarginsToImageableArea(QPrinter& printer);

}  // namespace ledgora::ui
