#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <vector>

// The program as its desktop shows it: run from the build tree on an X server of its own, its
// main window carries Tormik's icon in each of its sizes, which a window manager shows in the
// title bar and a task bar beside the window's name.
namespace {

// What a command prints; empty when it fails or takes longer than 20 seconds.
QString Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The images of a window's _NET_WM_ICON, as xprop reads it: for each, its width, its height and
// then its pixels, each a number of ARGB, row by row. None when the property is missing or
// malformed.
std::vector<QImage> WindowIcons(const QString& window) {
    const QString text =
        Output(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("-notype"),
                                         QStringLiteral("-f"), QStringLiteral("_NET_WM_ICON"),
                                         QStringLiteral("32c"), QStringLiteral("_NET_WM_ICON")});
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {};
    std::vector<quint32> values;
    for (const QString& part : text.mid(equals + 1).split(QLatin1Char(','))) {
        bool number = false;
        values.push_back(part.trimmed().toUInt(&number));
        if (!number)
            return {};
    }
    std::vector<QImage> images;
    for (std::size_t at = 0; at + 2 <= values.size();) {
        const int width = int(values[at++]);
        const int height = int(values[at++]);
        if (width <= 0 || height <= 0 || at + std::size_t(width) * height > values.size())
            return {};
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, values[at++]);
        }
        images.push_back(image);
    }
    return images;
}

TEST(WindowIconTest, TheMainWindowShowsTormiksIconInEachOfItsSizes) {
    QProcess tormik;
    tormik.start(QStringLiteral(TORMIK_EXECUTABLE), {});
    ASSERT_TRUE(tormik.waitForStarted());
    const QString window = Output(QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--sync"),
                                   QStringLiteral("--name"), QStringLiteral("^Tormik - Belvane$")})
                               .section(QLatin1Char('\n'), 0, 0);
    std::vector<QImage> icons;
    if (!window.isEmpty())
        icons = WindowIcons(window);
    tormik.terminate();
    EXPECT_TRUE(tormik.waitForFinished(10000));
    ASSERT_FALSE(window.isEmpty()) << "the main window did not show";

    std::vector<int> sizes;
    for (const QImage& icon : icons) {
        SCOPED_TRACE(testing::Message() << icon.width() << " x " << icon.height());
        sizes.push_back(icon.width());
        const QImage own(QStringLiteral(TORMIK_ICONS "/tormik-%1.png").arg(icon.width()));
        ASSERT_FALSE(own.isNull()) << "Tormik has no icon of that size";
        // Compared as the window system blends them, where a pixel's colour counts in
        // proportion to its opacity.
        EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  own.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48}));
}

} // namespace
