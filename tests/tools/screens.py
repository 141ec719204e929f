# KORVALE's screens composed from the specified texts, for writing the expected
# outputs of transcript cases (tests/korvale/<case>/).
import os
CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "korvale")
RULE = "   |-----------------------------------------------------------------------|\n"
SPLIT = "   |---------------------------------|-------------------------------------|\n"
def title():
    return ("\n"*10 + RULE + "   |                             KORVALE                                   |\n"
            "   |    ERROR_BACK_PROPAGATION NEURAL NETS C SOURCE CODE GENERATOR         |\n" + RULE +
            "\n                         PRESS RETURN TO CONTINUE\n\n\n")
D = dict(nx=0, ny=0, nh1=0, nh2=0, target=0.0, err=0.0, nf=0, df=0, t1=0, t2=0, eps=0.5, mom=0.5,
         gpt=0, entry=0, diff=0, lob=0, ooo=0, step=0, ex=0, vs=0, exf="", vsf="", dyn=0, t=1.0,
         ts=0, stat=0, auto=0, every=0, save="")
def box(**kw):
    v = dict(D); v.update(kw)
    s = RULE
    s += "   | x) help           KORVALE" + " "*45 + "|\n"
    s += SPLIT + "   |          FUNCTIONS              |               STATUS                |\n" + SPLIT
    s += "   | a) DEF INPUT/OUTPUT/HIDDEN      | IN=%03d    |-------------------|     |\n" % v['nx']
    s += "   | b) DATA PREPROCESSING           | OUT=%03d   |  TARGET=%01f  |     |\n" % (v['ny'], v['target'])
    s += "   | c) BUBBLE FUZZY IN/OUT          | H1=%03d    |  ERROR= %01f  |     |\n" % (v['nh1'], v['err'])
    s += "   | d) EBP ACCELERATOR              | H2=%03d    |-------------------|     |\n" % v['nh2']
    s += "   | e) EBP LEARNING                 | IN_NORMALIZ=%d     OUT_DENORMALIZ=%d  |\n" % (v['nf'], v['df'])
    s += "   | f) EBP_HILL_CROSSING            | TURBO_EBP1=%d  TURBO_EBP2=%d          |\n" % (v['t1'], v['t2'])
    s += "   | g) GENETIC LEARNING             | EPSILON=%f  MOMENTUM=%f |\n" % (v['eps'], v['mom'])
    s += "   | h) GENERALIZE_POWER TEST        | G_P_T=%d  ENTRY=%03d%%  ERROR=%03d%%     |\n" % (v['gpt'], v['entry'], v['diff'])
    s += "   | j) LOBOTOMY/MICROSURGERY        | LOBOTOMY=%d  OUT_OF_ORDER_NEURONS=%03d|\n" % (v['lob'], v['ooo'])
    s += "   | k) EXECUTE (TEST)               | STEP=%08d                       |\n" % v['step']
    s += "   | l) WEIGHTS SAVE ON FILE         | EXAMPLES=%04d     VALID_SET=%04d    |\n" % (v['ex'], v['vs'])
    s += "   | m) AUTOMATIC WEIGHTS SAVE       | EXAMPLES FILE:%-22.22s|\n" % v['exf']
    s += "   | n) LOAD WEIGHTS FROM FILE       | VALID_SET FILE:%-21.21s|\n" % v['vsf']
    s += "   | o) MAPPING WEIGHTS              | DYNAMIC TEMP=%d   TEMP=%.6f      |\n" % (v['dyn'], v['t'])
    s += "   | p) C FLASH CODE GENERATOR       | THERMOSHOK=%d  STAT_EPOCHS=%06d    |\n" % (v['ts'], v['stat'])
    s += "   | q) MORE                         | AUTOMATIC SAVE=%d EVERY %06d EPOCHS|\n" % (v['auto'], v['every'])
    s += "   | r) QUIT FROM KORVALE            | SAVE FILE:%-26.26s|\n" % v['save']
    s += SPLIT
    return s
CHOOSE = "   choose:"
def menu(**kw):
    return box(**kw) + CHOOSE
QUIT = ("   ALL DATA OF TRAINING WILL BE LOST!\n   SAVE WEIGHTS ON FILE IF YOUR TRAINING WAS GOOD!\n"
        "   QUIT ?[y/(n)]")
PRULE = "-"*80 + "\n"
PCMD = "                 Next         Toggle        Home          Quit \n"
def page(lines):
    return PRULE + "".join("    " + l for l in lines) + PRULE + PCMD
def write(case, text, inp, status=None):
    d = os.path.join(CASES, case)
    os.makedirs(d, exist_ok=True)
    open(d + "/expected", "w", newline="").write(text)
    open(d + "/input", "w", newline="").write(inp)
    if status is not None:
        open(d + "/status", "w").write("%d\n" % status)
