#pragma once

#include "platform/PoliceAffichage.h"

#include <QDateTime>
#include <QMap>
#include <QPixmap>
#include <QWidget>
#include <memory>

class QLabel;
class QListWidget;
class QMediaPlayer;
class QPushButton;
class QTabWidget;
class TAtelierSpectacle;
class TEcranVideo;

// The workshop's preview of what the show will look like, from its unsaved
// state: the chosen card as the console lists it; the display's "Détails
// menus" page at projector size in the display font, titles too long for
// their line flagged; the chosen page's video; the score pictures 0 to 25 of
// each team side by side.
class TPanneauApercuAtelier : public QWidget
{
    Q_OBJECT
public:
    // The projector size the menus page is laid out at.
    static constexpr int kLargeurProjecteur = 1920;
    static constexpr int kHauteurProjecteur = 1080;

    explicit TPanneauApercuAtelier(TAtelierSpectacle &aModele, QWidget *aParent = nullptr);
    ~TPanneauApercuAtelier() override;

    // The card of the card catalogue's line aLigne (from 1) of round
    // aCleEpreuve; 0: none.
    void MontreCarte(const QString &aCleEpreuve, int aLigne);
    // The video of a phase of the show (a settings section); empty: none.
    void MontreSection(const QString &aSection);
    void MontreImagesScore();
    // Everything again from the model (after every change); the score
    // pictures are read again only when their files changed.
    void Actualise();
    // The score pictures again, when shown (files made or replaced).
    void ActualiseImagesScore();

    // The menus page's line of each menu card whose text is too long for
    // one line at projector size: "MenusB_3 : …", in card order.
    QStringList TitresTropLongs() const { return lstTropLongs; }

private:
    void ActualiseCarte();
    void ActualisePageMenus();
    void ActualiseVideo();
    void btnLireVideoClick();

    TAtelierSpectacle &oModele;
    TPoliceAffichage oPolice;
    QString sCleEpreuve;
    int iLigneCarte = 0;
    QString sSection;
    QString sVideoChargee;
    QStringList lstTropLongs;

    QTabWidget *tabsApercu = nullptr;
    QLabel *lblApercuCarte = nullptr;
    QLabel *lblLegendeCarte = nullptr;
    QLabel *lblApercuMenus = nullptr;
    QLabel *lblTitresTropLongs = nullptr;
    QWidget *pgVideo = nullptr;
    QLabel *lblApercuVideo = nullptr;
    QPushButton *btnLireVideo = nullptr;
    TEcranVideo *vidApercu = nullptr; // with the media back end only
    std::unique_ptr<QMediaPlayer> pLecteur;
    QMap<QString, QListWidget *> mapImagesScore; // team -> thumbnails
    // Thumbnails read, by file, with the file's date and size then.
    struct TVignette
    {
        QDateTime oDate;
        qint64 iTaille = -1;
        QPixmap oImage;
    };
    QMap<QString, TVignette> mapVignettes;
    // The menus page laid out at projector size, never shown.
    std::unique_ptr<QWidget> pPageMenus;
    QLabel *pLigne1 = nullptr;
    QLabel *pLigne2 = nullptr;
    QLabel *pLigne3 = nullptr;
};
