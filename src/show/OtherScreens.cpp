/*
 * Runs a separate slide show on every screen except the primary one. OtherScreens builds one
 * TScreenShow per such screen and begins it. Each window fills its screen without taking focus,
 * keeps its own ShowOrder over the folders and loads its own photos. A single-shot timer drives
 * each window: NextPhoto shows a picture with a transition and then arms the timer for the next
 * one, and End stops both. Owns tells a caller whether an object is one of these windows' picture
 * widgets, all of which send their mouse events to the shared filter.
 */
#include "show/OtherScreens.h"

#include "raster/BlurredFill.h"
#include "show/PictureLoader.h"
#include "show/ShowOrder.h"
#include "transitions/widget/PicShow.h"
#include "util/Random.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace vm {

TScreenShow::TScreenShow(QScreen* screen, std::vector<std::string> folders, const TShowSettings& settings,
                         QObject* mouseFilter)
    : settings_(settings), order_(std::make_unique<ShowOrder>(std::move(folders)))
{
    setObjectName("frmScreenShow");
    // Frameless, never focused and shown without activation, so keyboard focus stays where it was.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setScreen(screen);
    setGeometry(screen->geometry());
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    picShow_ = new TPicShow(this);
    picShow_->setObjectName("PicShow1");
    picShow_->SetCenter(true);
    picShow_->SetColor(0);
    picShow_->SetThreaded(false);
    picShow_->SetAlign(TAlign::alClient);
    // A higher Speed gives a smaller step: Speed 3 becomes 11 - 3 = 8.
    picShow_->SetStep(11 - settings_.Speed);
    picShow_->setMouseTracking(true);
    // The picture widget's events go to the caller's filter; Owns lets that filter recognise these
    // widgets.
    picShow_->installEventFilter(mouseFilter);
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picShow_);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { NextPhoto(); });
}

TScreenShow::~TScreenShow() { End(); }

void TScreenShow::Begin()
{
    show();
    order_->Restart();
    // Queued, so the first photo is loaded from the event loop after show() has returned, not
    // inside Begin.
    QMetaObject::invokeMethod(this, [this] { NextPhoto(); }, Qt::QueuedConnection);
}

void TScreenShow::End()
{
    timer_->stop();
    if (picShow_->Running())
        picShow_->Stop();
}

void TScreenShow::NextPhoto()
{
    // Photos that are gone or can't be read are passed over here: the primary
    // screen's show is the one that reports.
    const ShowOrderOptions options{settings_.RandomShow, false, {}};
    const QSize size = geometry().size();
    // At most eight paths are tried per step, so a run of missing or unreadable files cannot hold
    // this loop; an exhausted order stops it early.
    for (int tries = 0; tries < 8; ++tries) {
        const auto path = order_->NextPhoto(options);
        if (!path)
            break;
        std::error_code ec;
        if (!std::filesystem::exists(*path, ec))
            continue;
        try {
            Bitmap picture = LoadPictureFitted(*path, {size.width(), size.height()});
            if (settings_.Fill)
                picture = FillScreenWithBlur(picture, size.width(), size.height());
            if (picShow_->Running())
                picShow_->Stop();
            picShow_->SetPicture(picture);
            // Each photo gets a transition style picked at random.
            picShow_->SetStyle(Random::Next(151));
            picShow_->Start();
            break;
        } catch (const std::exception&) {
            continue;
        }
    }
    // The timer is armed even when every try failed, so the window tries again after Stay; with
    // Stay at zero the current photo stays.
    if (settings_.Stay > 0 && isVisible())
        timer_->start(settings_.Stay);
}

OtherScreens::OtherScreens(const std::vector<std::string>& folders, const TShowSettings& settings, QObject* mouseFilter)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == primary)
            continue;
        shows_.push_back(new TScreenShow(screen, folders, settings, mouseFilter));
        shows_.back()->Begin();
    }
}

OtherScreens::~OtherScreens()
{
    for (TScreenShow* show : shows_) {
        show->End();
        show->hide();
        // deleteLater leaves the destruction to the event loop instead of deleting the window at
        // once.
        show->deleteLater();
    }
}

bool OtherScreens::Owns(const QObject* object) const
{
    return std::any_of(shows_.begin(), shows_.end(), [&](const TScreenShow* show) { return show->PicShow() == object; });
}

} // namespace vm
