/*LEARNING_HEADER_FILE*/

float far w1[0][1]={};
float far w2[0][1]={};
float far w3[0][1]={};
