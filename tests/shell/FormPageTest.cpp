// A page whose body is a Designer form: its controls stand inside the
// standard frame and control arrays are found by their base name.
#include "shell/Page.h"
#include "shell/Utils.h"

#include "ui_frmFormPage.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class frmFormPage : public Page {
public:
    frmFormPage() : Page(QStringLiteral("frmFormPage"))
    {
        m_ui.setupUi(this);
        BuildStandardFrame();
    }
    Ui::frmFormPage m_ui;
};

TEST(FormPageTest, DesignerControlsAndArraysAreFoundByName)
{
    frmFormPage page;
    EXPECT_EQ(page.FormName(), QStringLiteral("frmFormPage"));
    EXPECT_EQ(page.Control(QStringLiteral("txtName")), page.m_ui.txtName);
    ASSERT_NE(page.Control(QStringLiteral("cmdOK")), nullptr);

    const QList<QWidget*> hours = page.ArrayElements(QStringLiteral("txtHours"));
    ASSERT_EQ(hours.size(), 2);
    EXPECT_EQ(hours[0], page.m_ui.txtHours_0);
    EXPECT_EQ(hours[1], page.m_ui.txtHours_1);
    EXPECT_TRUE(IsControlArray(&page, QStringLiteral("txtHours")));
    EXPECT_FALSE(IsControlArray(&page, QStringLiteral("txtName")));
    EXPECT_TRUE(page.ArrayElements(QStringLiteral("txtHour")).isEmpty());
}

} // namespace
