// A page that draws on a page it does not own: a window under test takes it as its printer and
// lets go of it when done, while the test keeps the real page and reads what was drawn after.
#pragma once

#include "platform/printer_page.h"

namespace pw::test {

struct BorrowedPage : PageSink {
    explicit BorrowedPage(PageSink& p) : inner(p) {}
    void SetFont(const QString& f, double p, bool b) override { inner.SetFont(f, p, b); }
    void SetBold(bool b) override { inner.SetBold(b); }
    void SetItalic(bool i) override { inner.SetItalic(i); }
    void Print(const QString& t, bool e) override {
        inner.CurrentX = CurrentX;
        inner.CurrentY = CurrentY;
        inner.Print(t, e);
        CurrentX = inner.CurrentX;
        CurrentY = inner.CurrentY;
    }
    int TextWidth(const QString& t) const override { return inner.TextWidth(t); }
    int TextHeight() const override { return inner.TextHeight(); }
    void Line(int a, int b, int c, int d) override { inner.Line(a, b, c, d); }
    void Box(int a, int b, int c, int d) override { inner.Box(a, b, c, d); }
    void NewPage() override { inner.NewPage(); }
    bool EndDoc() override { return inner.EndDoc(); }
    const std::vector<DrawnItem>& Drawn() const override { return inner.Drawn(); }
    int PageNumber() const override { return inner.PageNumber(); }
    PageSink& inner;
};

}  // namespace pw::test
