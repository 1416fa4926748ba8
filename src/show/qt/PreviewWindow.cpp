#include "show/qt/PreviewWindow.h"

#include "platform/Paths.h"
#include "platform/X11Window.h"
#include "dialog/qt/Session.h"
#include "settings/Config.h"
#include "photos/PictureLoader.h"
#include "show/qt/PictureArea.h"
#include "toolkit/MessageBoxes.h"
#include "transitions/EffectCatalogue.h"
#include "transitions/qt/PicShow.h"
#include "transitions/qt/RasterImage.h"
#include "util/Random.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace vm {

TfrmPreview::TfrmPreview(uint64_t hostWindow, Session& session) : host_(hostWindow), session_(session)
{
    setObjectName("frmPreview");
    setWindowFlags(Qt::FramelessWindowHint);
    PicShow1 = FillWithPictureShow(this, PictureThread::Caller);
    PicShow1->SetStretch(true);
    PicShow1->SetStretchFine(true);
    PicShow1->SetPicture(BuiltInPreviewPicture());

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { GuardHandler(this, [this] { Timer1Timer(); }); });
    hostWatch_ = new QTimer(this);
    hostWatch_->setInterval(500);
    connect(hostWatch_, &QTimer::timeout, this, [this] { GuardHandler(this, [this] { WatchHost(); }); });

    // Our native window inside the host's; Qt sees a foreign window as 0 x 0,
    // so the size comes from X11.
    const auto geometry = X11WindowGeometry(host_);
    winId();
    if (QWindow* foreign = QWindow::fromWinId(WId(host_)); foreign && windowHandle())
        windowHandle()->setParent(foreign);
    if (geometry)
        setGeometry(0, 0, geometry->width, geometry->height);
    hostWatch_->start();
}

TfrmPreview::~TfrmPreview() = default;

void TfrmPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    QMetaObject::invokeMethod(this, [this] { GuardHandler(this, [this] { FormShow(); }); }, Qt::QueuedConnection);
}

void TfrmPreview::FormShow()
{
    session_.Create();
    if (session_.Terminated()) {
        started_ = false;
        QApplication::exit(1);
        return;
    }
    const std::string folder = ReadSetting(session_.Store(), &TShowSettings::Preview);
    Random::SeedFromClock();
    // The folder alone, in file-system order, continued from the last preview (an
    // order of its own: the show's folders are others); photos are reduced to the
    // screen first and then scaled into the window.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    stepper_ = std::make_unique<ShowStepper>(ShowStepperSetup{
        std::make_shared<PhotoCycle>(PhotoCycleSetup{
            folder.empty() ? std::vector<std::string>{} : std::vector<std::string>{folder},
            Paths::DataDir() + "/preview", {false, false, {}}}),
        LoaderForScreen({screen.width(), screen.height()}, session_.Settings().Fill),
        CaptionFacts::Skip, false, ReportPassedOver});
    stepper_->Begin();
    Timer1->start();
}

// A new transition every second: to the next photo, or, with none to bring (no
// photo, or none readable), to the picture shown.
void TfrmPreview::Timer1Timer()
{
    Timer1->stop();
    StepAnswer step = stepper_->Step();
    if (step.kind == StepAnswer::Kind::AskAgain) {
        QTimer::singleShot(step.askAgainMs, this, [this] { GuardHandler(this, [this] { Timer1Timer(); }); });
        return;
    }
    PicShow1->SetStyle(RandomStyle());
    PicShow1->ClearScreen();
    if (step.kind == StepAnswer::Kind::Show)
        PicShow1->SetPicture(std::move(step.photo.picture));
    PicShow1->Start(); // an error is reported by the handler's guard; the preview stays on its picture
    Timer1->start();
}

void TfrmPreview::WatchHost()
{
    const auto geometry = X11WindowGeometry(host_);
    if (!geometry) {
        // The host is gone: so is the preview.
        hostWatch_->stop();
        Timer1->stop();
        if (PicShow1->Running())
            PicShow1->Stop();
        // Straight out of the event loop: there is no window left to close.
        QApplication::exit(0);
        return;
    }
    if (geometry->width != width() || geometry->height != height())
        setGeometry(0, 0, geometry->width, geometry->height);
}

Bitmap BuiltInPreviewPicture()
{
    QImage image(91, 109, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 109);
    sky.setColorAt(0, QColor(0x2f, 0x5f, 0x8f));
    sky.setColorAt(0.6, QColor(0xf4, 0xb0, 0x6a));
    sky.setColorAt(1, QColor(0xf8, 0xd8, 0x8c));
    p.fillRect(image.rect(), sky);
    p.setBrush(QColor(0xfb, 0xee, 0xa0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(66, 40), 10, 10); // the sun
    p.setBrush(QColor(0x3c, 0x7a, 0x3a));
    QPainterPath moor;
    moor.moveTo(0, 78);
    moor.cubicTo(25, 66, 60, 86, 91, 72);
    moor.lineTo(91, 109);
    moor.lineTo(0, 109);
    p.drawPath(moor);
    // A small frog on the moor.
    p.setBrush(QColor(0x6c, 0xc0, 0x4a));
    p.drawEllipse(QPointF(30, 86), 13, 9);
    for (int dx : {-6, 6}) {
        p.setBrush(QColor(0x6c, 0xc0, 0x4a));
        p.drawEllipse(QPointF(30 + dx, 78), 4.5, 4.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(30 + dx, 78), 3, 3);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(30 + dx, 78.5), 1.4, 1.4);
    }
    p.setPen(QPen(QColor(0x22, 0x44, 0x22), 1));
    p.drawArc(QRectF(25, 83, 10, 5), 200 * 16, 140 * 16);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 6, 91, 16), Qt::AlignHCenter, "Vistamoor");
    p.end();
    return BitmapFromImage(image);
}

} // namespace vm
