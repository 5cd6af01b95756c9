// The listening end of the command channel (name and line in channel.h).
// Each good line becomes a WM_COMMAND posted to the main window, so that it
// waits in the message queue like a menu choice; the channel stops when that
// window goes away.
#include "platform/channel.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cstdio>

#include "platform/state.h"

namespace platform {

namespace {

// A sender has this long to send its line, and only so many senders are
// served at once: an idle or flooding sender holds nothing for long.
constexpr int kIdleMilliseconds = 2000;
constexpr int kMaxConnections = 8;

void Drop(QLocalSocket* socket) {
  socket->disconnect();  // no more signals from it
  if (socket->state() != QLocalSocket::UnconnectedState) socket->abort();
  socket->deleteLater();
}

}  // namespace

void StopCommandChannel() {
  LayerState& state = State();
  if (!state.channelServer) return;
  for (QLocalSocket* socket : state.channelServer->findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly)) {
    Drop(socket);
  }
  // Closing removes the socket file at once, so that a new listener may take
  // the name before this object is gone.
  state.channelServer->close();
  state.channelServer->deleteLater();
  state.channelServer = nullptr;
  state.channelWindow = nullptr;
}

namespace {

void Deliver(int id) {
  if (!Lookup(State().channelWindow)) {
    StopCommandChannel();
    return;
  }
  Post(MSG{State().channelWindow, WM_COMMAND, static_cast<WPARAM>(id), 0, 0, {0, 0}});
}

// Takes the first line once it is complete; a connection is served once.
void Serve(QLocalSocket* socket) {
  const QByteArray data = socket->peek(channel::kMaxLine);
  const qsizetype end = data.indexOf('\n');
  if (end < 0) {
    if (static_cast<std::size_t>(data.size()) >= channel::kMaxLine) Drop(socket);
    return;
  }
  const int id = channel::ParseLine(std::string_view(data.constData(), static_cast<std::size_t>(end)));
  Drop(socket);
  if (id) Deliver(id);
}

// Connections still being served; dropped ones wait only for their deletion.
int Served() {
  int served = 0;
  for (QLocalSocket* socket :
       State().channelServer->findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly)) {
    if (socket->state() != QLocalSocket::UnconnectedState) ++served;
  }
  return served;
}

bool SameUser(QLocalSocket* socket) {
  uid_t uid;
  return channel::PeerUid(static_cast<int>(socket->socketDescriptor()), &uid) && uid == ::getuid();
}

void Accept() {
  while (State().channelServer && State().channelServer->hasPendingConnections()) {
    QLocalSocket* socket = State().channelServer->nextPendingConnection();
    if (!socket) break;
    if (!SameUser(socket) || Served() > kMaxConnections) {
      Drop(socket);
      continue;
    }
    socket->setReadBufferSize(static_cast<qint64>(channel::kMaxLine));
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] { Serve(socket); });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket] { Drop(socket); });
    QTimer::singleShot(kIdleMilliseconds, socket, [socket] { Drop(socket); });
    if (socket->bytesAvailable() > 0) Serve(socket);
  }
}

// The name to listen under: the user's own unless another game of the user
// still listens there, or something this program did not leave is in the way.
std::string ChoosePath() {
  const uid_t uid = ::getuid();
  const std::string first = channel::Path(uid);
  struct stat info;
  if (::lstat(first.c_str(), &info) != 0) return first;
  if (S_ISSOCK(info.st_mode) && info.st_uid == uid) {
    const int fd = channel::Connect(first);
    if (fd >= 0) {
      ::close(fd);  // a live game: it drops this empty connection
    } else if (errno == ECONNREFUSED && ::unlink(first.c_str()) == 0) {
      return first;  // left behind by a game that ended without closing it
    }
  }
  return channel::Path(uid, ::getpid());
}

}  // namespace

void StartCommandChannel(HWND mainWindow) {
  HWND__* window = Lookup(mainWindow);
  if (!window || !window->frame || !QCoreApplication::instance()) return;
  StopCommandChannel();
  const std::string path = ChoosePath();
  auto* server = new QLocalServer(QCoreApplication::instance());
  server->setSocketOptions(QLocalServer::UserAccessOption);
  server->setMaxPendingConnections(kMaxConnections);
  if (!server->listen(QString::fromLocal8Bit(path.c_str()))) {
    std::fprintf(stderr, "tanglewisp: no command channel at %s: %s\n", path.c_str(),
                 server->errorString().toLocal8Bit().constData());
    delete server;
    return;
  }
  State().channelServer = server;
  State().channelWindow = mainWindow;
  QObject::connect(server, &QLocalServer::newConnection, server, [] { Accept(); });
  QObject::connect(window->frame, &QObject::destroyed, server, [] { StopCommandChannel(); });
}

}  // namespace platform
