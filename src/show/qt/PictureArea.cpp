/*
 * Builds a black picture show that fills a window through a margin-free vertical layout, with its
 * transitions run on the caller's thread or on a worker.
 */
#include "show/qt/PictureArea.h"

#include "transitions/qt/PicShow.h"

#include <QVBoxLayout>

namespace vm {

TPicShow* FillWithPictureShow(QWidget* window, PictureThread thread)
{
    auto* picShow = new TPicShow(window);
    picShow->setObjectName("PicShow1");
    picShow->SetColor(0);
    picShow->SetThreaded(thread == PictureThread::Worker);
    picShow->SetAlign(TAlign::alClient);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picShow);
    return picShow;
}

} // namespace vm
