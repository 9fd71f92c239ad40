/*
 * Gives worker tasks their constructor and destructor; the parent goes to QObject.
 */
#include "CVyWorkerTask.h"

CVyWorkerTask::CVyWorkerTask(QObject* parent) : QObject(parent)
{
}

CVyWorkerTask::~CVyWorkerTask() = default;
